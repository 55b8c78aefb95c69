/*
 * Sums the straight distances between neighbouring points, so an empty or one-point path has
 * length 0.
 */
#include "engine/nav/NavPath.h"

namespace engine {

float polylineLength(const std::vector<Vec3>& points) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i)
    total += glm::distance(points[i - 1], points[i]);
  return total;
}

float NavPath::length() const {
  return polylineLength(corners);
}

}  // namespace engine
