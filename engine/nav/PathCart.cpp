#include "engine/nav/PathCart.h"

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/WaypointPath.h"

namespace engine {

void PathCart::step() {
  if (!path_ || path_->childCount() == 0) return;
  waypointPositions(*path_, points_);
  const std::vector<Vec3>& points = points_;
  const float total = pathLength(points, loop);
  distance_ += speed * engine().clock().deltaTime();
  // Kept within the path, so a cart at an end starts back at once when its speed turns round.
  if (loop && total > 0) {
    distance_ = std::fmod(distance_, total);
    if (distance_ < 0) distance_ += total;
  } else {
    distance_ = glm::clamp(distance_, 0.0f, total);
  }
  const PathSample s = samplePath(points, distance_, loop);
  transform().setPosition(s.position);
  if (speed != 0) faceAlong(transform(), speed > 0 ? s.direction : -s.direction);
}

}  // namespace engine
