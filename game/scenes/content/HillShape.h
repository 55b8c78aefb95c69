#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct HillContent;

// A hill's mound as triangles: the upper half of the renderer's sphere (the top 6 of its 12
// rings, 20 segments) stretched to the hill's size, so the collider and the heights the props
// stand on are the very faces the eye sees. Vertices are in the hill's own space, its base
// centre at the origin; degenerate triangles at the top are left out.
struct HillMesh {
  std::vector<engine::Vec3> vertices;
  std::vector<uint32_t> indices;
};
HillMesh hillMesh(const HillContent& hill);

// The height of the mound's surface over the world point (x, z), if the mound covers it.
std::optional<float> hillHeight(const HillContent& hill, float x, float z);

}  // namespace game
