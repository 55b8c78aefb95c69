#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Geometry that the navigation mesh is built from: a box or a triangle mesh in its object's local
// space, placed by the object's world transform. Walkable surfaces (roads, yards) give floor
// where their slope allows; non-walkable ones are solid but never floor (walls, kerbs, roofs).
// Enabling, disabling or changing a surface marks the navigation mesh for a rebuild; moving its
// object does not (call NavMesh::markDirty after moving one).
class NavSurface : public Component {
 public:
  enum class Shape { Box, Mesh };

  // A box of `size` (full extents) centred on the object plus `center`.
  NavSurface(Vec3 size, Vec3 center = {0, 0, 0}, bool walkable = true);
  // Triangles as index triples into `vertices`; winding does not matter.
  NavSurface(std::vector<Vec3> vertices, std::vector<uint32_t> indices, bool walkable = true);

  Shape shape() const { return shape_; }
  Vec3 size() const { return size_; }
  Vec3 center() const { return center_; }
  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<uint32_t>& indices() const { return indices_; }
  bool walkable() const { return walkable_; }

  void setBox(Vec3 size, Vec3 center = {0, 0, 0});
  void setMesh(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  void setWalkable(bool walkable);

  void onEnable() override;
  void onDisable() override;

 private:
  void changed();

  Shape shape_;
  Vec3 size_{0, 0, 0};
  Vec3 center_{0, 0, 0};
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  bool walkable_;
};

}  // namespace engine
