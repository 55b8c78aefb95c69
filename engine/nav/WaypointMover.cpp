/*
 * Moves its object along the waypoints in straight legs, covering at most speed times the frame's
 * time per step. startMove() sets the target index, step() passes the distance to advance(), and
 * arrive() picks the next waypoint or ends the run. Positions are read anew from the path in each
 * step, so waypoints may move, appear or vanish during a run.
 */
#include "engine/nav/WaypointMover.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/WaypointPath.h"

namespace engine {

void WaypointMover::onEnable() {
  if (startOnEnable) startMove();
}

void WaypointMover::startMove() {
  stop();
  if (!path_ || path_->childCount() == 0) return;
  moving_ = true;
  target_ = 0;
  if (!moveToPathStart) {
    resetToStart();
    // Set again because resetToStart() calls stop(), which clears it.
    moving_ = true;
    target_ = 1;
    // A lone waypoint is already reached, so without loop the path ends at once.
    if (path_->childCount() == 1 && arrive(1)) pathEnded.invoke();
  }
}

void WaypointMover::stop() {
  moving_ = false;
  paused_ = false;
  target_ = 0;
}

void WaypointMover::resetToStart() {
  stop();
  if (!path_ || path_->childCount() == 0) return;
  waypointPositions(*path_, points_);
  const std::vector<Vec3>& points = points_;
  transform().setPosition(points.front());
  if (faceAlongPath && points.size() > 1) faceAlong(transform(), points[1] - points[0]);
}

void WaypointMover::step() {
  if (!moving_ || paused_) return;
  if (!path_ || path_->childCount() == 0) {
    stop();
    return;
  }
  advance(std::max(0.0f, speed) * engine().clock().deltaTime());
}

void WaypointMover::advance(float distance) {
  waypointPositions(*path_, points_);
  const std::vector<Vec3>& points = points_;
  // Waypoints may have been removed since the last step.
  target_ = std::min(target_, points.size() - 1);
  Vec3 pos = transform().position();
  // A lap of zero-length hops (every waypoint on one spot) ends the step instead of spinning.
  size_t hops = 0;
  bool ended = false;
  while (!ended && hops <= points.size()) {
    const Vec3 goal = points[target_];
    const float gap = glm::distance(pos, goal);
    if (faceAlongPath && gap > 0) faceAlong(transform(), goal - pos);
    if (gap > distance) {
      // With 2 left to travel and a gap of 5, this covers 2/5 of the leg.
      pos += (goal - pos) * (distance / gap);
      break;
    }
    pos = goal;
    // The rest carries over to the next leg, so passing a waypoint costs no distance.
    distance -= gap;
    hops = gap > 0 ? 0 : hops + 1;
    ended = arrive(points.size());
  }
  transform().setPosition(pos);
  // Raised after the move is written, so a listener may place the object elsewhere.
  if (ended) pathEnded.invoke();
}

bool WaypointMover::arrive(size_t waypointCount) {
  if (target_ + 1 < waypointCount) {
    ++target_;
    return false;
  }
  if (loop) {
    target_ = 0;
    return false;
  }
  moving_ = false;
  return true;
}

}  // namespace engine
