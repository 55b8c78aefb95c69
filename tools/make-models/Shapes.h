#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace models {

struct Vertex {
  engine::Vec3 position;
  engine::Vec3 normal;
  engine::Vec2 uv;
};

// Triangles wound outward by the right-hand rule.
struct Mesh {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // Appends `other` moved by `place` (a turn, a move and a size without shear).
  void append(const Mesh& other, const engine::Mat4& place);
};

// Unit shapes centred on the origin, 1 across in every axis; each face has its own vertices, so
// edges stay sharp and every face maps the whole texture.
Mesh box();
// Along y; `top` is the top's radius as a share of the bottom's (0 makes a cone).
Mesh cylinder(int segments, float top);
Mesh sphere(int rings, int segments);

}  // namespace models
