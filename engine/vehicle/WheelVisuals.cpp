/*
 * Each late step turns the vehicle's current speed into a roll angle shared by all the wheels,
 * then poses the wheel objects and the steering wheel from it.
 */
#include "engine/vehicle/WheelVisuals.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void WheelVisuals::lateStep() {
  const auto* vehicle = object().getComponent<VehicleController>();
  if (vehicle == nullptr) return;
  const auto& settings = vehicle->settings().wheels;
  const float metres = vehicle->forwardSpeed() / 3.6f * engine().clock().deltaTime();
  const float radius = settings.empty() ? 0.5f : std::max(settings.front().radius, 0.05f);
  // At 36 km/h, a 0.02 s frame covers 0.2 m, about 22.9 degrees at radius 0.5. Adding 360 keeps
  // small backward rolls from going negative.
  rolled_ = std::fmod(rolled_ + metres / radius * 180 / std::numbers::pi_v<float> + 360.0f, 360.0f);
  for (size_t i = 0; i < wheels.size() && i < settings.size(); ++i)
    if (SceneObject* w = wheels[i].get()) {
      w->transform().setLocalPosition(vehicle->wheelCentre(i));
      w->transform().setLocalEulerAngles(
          {rolled_, settings[i].steers ? vehicle->steerAngle() : 0.0f, 0});
    }
  if (SceneObject* s = steeringWheel.get())
    s->transform().setLocalEulerAngles({0, 0, -vehicle->steerAngle() * steeringRatio});
}

}  // namespace engine
