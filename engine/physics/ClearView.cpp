/*
 * Sweeps a ball along the way and turns the hit distance into a point on it: a hit at 3 of 12
 * stops a quarter along.
 */
#include "engine/physics/ClearView.h"

#include <glm/geometric.hpp>

namespace engine {

Vec3 clearViewPoint(PhysicsWorld& world, Vec3 from, Vec3 to, float radius,
                    const RaycastOptions& options) {
  const Vec3 way = to - from;
  const float length = glm::length(way);
  if (radius <= 0 || length < 1e-4f) return to;
  const auto hit = world.sphereCast(from, way, radius, length, options);
  return hit ? from + way * (hit->distance / length) : to;
}

}  // namespace engine
