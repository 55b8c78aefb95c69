#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Turns what the player sees of a vehicle's wheels: each object of `wheels` (in the order of the
// VehicleController's wheel settings) sits where the suspension holds that wheel
// (VehicleController::wheelCentre), rolls with the vehicle's speed about its x axis and, for a
// steering wheel, turns by the steering angle; the cab's `steeringWheel` turns `steeringRatio`
// times the road wheels' angle about its own z axis.
class WheelVisuals : public Component {
 public:
  std::vector<ObjectHandle> wheels;
  ObjectHandle steeringWheel;
  float steeringRatio = 10;

  // Degrees each wheel has rolled, wrapped to 0..360.
  float rolled() const { return rolled_; }

  void lateStep() override;

 private:
  float rolled_ = 0;
};

}  // namespace engine
