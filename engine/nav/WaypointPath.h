#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Transform;

// A path is a scene object whose children, in child order, are its waypoints. Positions are read
// from the world transforms on every use, so a path carried by a moving object moves with it.
// Inactive children count too: hiding a path does not change where it leads.
std::vector<Vec3> waypointPositions(const SceneObject& path);
// The same into a buffer the caller keeps, so movers read their path every step without
// allocating.
void waypointPositions(const SceneObject& path, std::vector<Vec3>& out);

struct PathSample {
  Vec3 position{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit direction of the segment the sample lies on
};

// Length of the polyline; a closed one also runs from the last point back to the first.
float pathLength(const std::vector<Vec3>& points, bool closed);
// The point `distance` metres along the polyline, clamped to its ends (wrapped when closed).
PathSample samplePath(const std::vector<Vec3>& points, float distance, bool closed);

// Turns a transform to face `direction` on the ground plane, upright; a vertical or zero
// direction leaves it as it is.
void faceAlong(Transform& transform, Vec3 direction);

}  // namespace engine
