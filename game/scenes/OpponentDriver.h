#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace game {

// Drives the race opponent's vehicle controller to the waypoints of `route` (a path: its
// children in order) one after the other, along the navigation mesh, holding `speed` km/h. It
// drives only while the controller accepts control (after the countdown) and its engine runs,
// and stands on the brakes once past the last waypoint.
class OpponentDriver : public engine::Component {
 public:
  engine::ObjectHandle route;
  float speed = 40;
  float lookAhead = 10;      // metres: how far along the way it steers at
  float arriveDistance = 5;  // metres: a waypoint this close is reached

  void physicsStep() override;

 private:
  // The point to steer at, from the corners of the way to waypoint `next_`.
  engine::Vec3 aimPoint(engine::Vec3 here);

  size_t next_ = 0;
  std::vector<engine::Vec3> corners_;
  size_t plannedFor_ = SIZE_MAX;
};

}  // namespace game
