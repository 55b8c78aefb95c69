/*
 * Projects a point's offset from the centre onto the view's right and forward axes, in units of
 * the radius.
 */
#include "engine/map/MinimapModel.h"

#include <cmath>

namespace engine {

Vec2 MinimapModel::toMap(Vec3 world) const {
  const float yaw = glm::radians(heading);
  const Vec2 forward(std::sin(yaw), std::cos(yaw));  // world x, z
  // With heading 90, a point viewRadius metres along +x maps to (0, 1).
  const Vec2 right(std::cos(yaw), -std::sin(yaw));
  const Vec2 d = Vec2(world.x, world.z) - center;
  return Vec2(glm::dot(d, right), glm::dot(d, forward)) / viewRadius;
}

}  // namespace engine
