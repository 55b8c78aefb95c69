/*
 * Reads a path's waypoints as world positions, and measures, samples and faces along the polyline
 * they form. samplePath takes its total from pathLength with the same closed flag, then walks the
 * segments, spending the distance until one can hold what is left.
 */
#include "engine/nav/WaypointPath.h"

#include <cmath>

#include "engine/core/SceneObject.h"

namespace engine {

std::vector<Vec3> waypointPositions(const SceneObject& path) {
  std::vector<Vec3> out;
  waypointPositions(path, out);
  return out;
}

void waypointPositions(const SceneObject& path, std::vector<Vec3>& out) {
  out.clear();
  out.reserve(path.childCount());
  for (const SceneObject* c : path.children())
    out.push_back(c->transform().position());
}

float pathLength(const std::vector<Vec3>& points, bool closed) {
  float total = 0;
  for (size_t i = 1; i < points.size(); ++i)
    total += glm::distance(points[i - 1], points[i]);
  if (closed && points.size() > 1) total += glm::distance(points.back(), points.front());
  return total;
}

PathSample samplePath(const std::vector<Vec3>& points, float distance, bool closed) {
  PathSample s;
  if (points.empty()) return s;
  s.position = points.front();
  const size_t segments = closed ? points.size() : points.size() - 1;
  const float total = pathLength(points, closed);
  if (segments == 0 || total <= 0) return s;
  if (closed) {
    // fmod keeps the sign of its input, so a negative distance is lifted once: -2 on a loop of 10
    // becomes 8.
    distance = std::fmod(distance, total);
    if (distance < 0) distance += total;
  } else {
    distance = glm::clamp(distance, 0.0f, total);
  }
  // Points (0,0,0), (3,0,0), (3,0,4) at distance 5: the first segment uses up 3, and the 2 left
  // give (3,0,2).
  for (size_t i = 0; i < segments; ++i) {
    const Vec3 a = points[i];
    const Vec3 b = points[(i + 1) % points.size()];
    const float len = glm::distance(a, b);
    if (len <= 0) continue;
    s.direction = (b - a) / len;
    if (distance <= len || i + 1 == segments) {
      s.position = a + s.direction * glm::min(distance, len);
      return s;
    }
    distance -= len;
  }
  s.position = closed ? points.front() : points.back();  // trailing zero-length segments
  return s;
}

void faceAlong(Transform& transform, Vec3 direction) {
  const Vec3 flat(direction.x, 0, direction.z);
  // Normalizing a near-zero vector would give no usable heading.
  if (glm::length(flat) < 1e-5f) return;
  transform.setRotation(glm::quatLookAtLH(glm::normalize(flat), kUp));
}

}  // namespace engine
