/*
 * Turns the object's position along a route into steering, throttle and brake inputs for the
 * VehicleController on the same object, once per physics step. The step first moves the waypoint
 * index past those within reach, then steers at an aim point taken from the planned corners. The
 * index only grows, so the route is driven once.
 */
#include "game/scenes/OpponentDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/WaypointPath.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

namespace {
float flatDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}
}  // namespace

engine::Vec3 OpponentDriver::aimPoint(engine::Vec3 here) {
  const auto points = engine::waypointPositions(*route);
  // A path is planned once per waypoint and kept between steps. The initial SIZE_MAX matches no
  // real index, which forces the first plan.
  if (plannedFor_ != next_) {
    engine::NavPath path;
    corners_.clear();
    if (engine().service<engine::NavMesh>().calculatePath(here, points[next_], path))
      corners_ = path.corners;
    // Without a path the car heads straight for the waypoint; this also keeps the list from being
    // empty when its front is read.
    if (corners_.empty()) corners_.push_back(points[next_]);
    plannedFor_ = next_;
  }
  // Drop the corners already passed, then look ahead along the rest.
  while (corners_.size() > 1 && flatDistance(corners_.front(), here) < arriveDistance)
    corners_.erase(corners_.begin());
  const engine::Vec3 to = corners_.front() - here;
  const float d = std::max(flatDistance(corners_.front(), here), 0.01f);
  // The aim never goes beyond the corner: with a look-ahead of 10, a corner 40 m away gives a
  // point a quarter of the way, and one 6 m away gives the corner itself.
  return here + to * std::min(1.0f, lookAhead / d);
}

void OpponentDriver::physicsStep() {
  auto* vehicle = object().getComponent<engine::VehicleController>();
  if (vehicle == nullptr || !route || !vehicle->canControl() || !vehicle->engineRunning()) return;
  const engine::Vec3 here = transform().position();
  const size_t count = route->childCount();
  while (next_ < count &&
         flatDistance(route->child(next_).transform().position(), here) < arriveDistance)
    ++next_;
  if (next_ >= count) {
    vehicle->setThrottleInput(0);
    vehicle->setBrakeInput(1);
    return;
  }
  const engine::Vec3 local = transform().inverseTransformPoint(aimPoint(here));
  // The floor on the forward part keeps the angle below 90 degrees even for a point behind the
  // car: x 3, z -5 gives about 88 degrees to that side.
  const float angle = std::atan2(local.x, std::max(local.z, 0.1f));
  const float limit = glm::radians(vehicle->settings().maxSteerAngle);
  vehicle->setSteerInput(std::clamp(angle / limit, -1.0f, 1.0f));
  const float kmh = vehicle->forwardSpeed();
  vehicle->setThrottleInput(kmh < speed ? 1.0f : 0.0f);
  // Between the two thresholds the car coasts, so it does not flip between throttle and brake: at
  // speed 40 it pushes below 40 and brakes above 45.
  vehicle->setBrakeInput(kmh > speed + 5 ? 0.5f : 0.0f);
}

}  // namespace game
