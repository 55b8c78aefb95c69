#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// A box carved out of the navigation mesh: no floor is left under its footprint (turned with its
// object), and paths keep the agent's radius away from it. Enabling, disabling or resizing it
// marks the mesh for a rebuild; moving its object does not (call NavMesh::markDirty).
class NavObstacle : public Component {
 public:
  explicit NavObstacle(Vec3 size, Vec3 center = {0, 0, 0}) : size_(size), center_(center) {}

  Vec3 size() const { return size_; }
  Vec3 center() const { return center_; }
  void setBox(Vec3 size, Vec3 center = {0, 0, 0});

  void onEnable() override;
  void onDisable() override;

 private:
  Vec3 size_;
  Vec3 center_;
};

}  // namespace engine
