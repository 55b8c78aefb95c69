#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

// Triangles wind so that cross(b - a, c - a) points along the outward normal.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
};

// Unit shapes centred on the origin; the renderer scales them to a Visual's size.
MeshData makeBox();                                      // 1 x 1 x 1
MeshData makeSphere(int rings = 12, int segments = 20);  // diameter 1
MeshData makeCylinder(int segments = 20);                // diameter 1 (x, z), height 1 (y)
MeshData makeQuad();                                     // 1 x 1 in x-z, facing +y

}  // namespace engine
