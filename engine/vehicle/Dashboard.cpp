/*
 * Copies the speed and fuel level of the VehicleController on the same object to whichever widgets
 * are set; without that controller it does nothing.
 */
#include "engine/vehicle/Dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void Dashboard::lateStep() {
  const auto* vehicle = object().getComponent<VehicleController>();
  if (vehicle == nullptr) return;
  const float kmh = vehicle->speed();
  if (speedText) speedText->text = std::to_string(static_cast<long>(std::lround(kmh)));
  // The dial stops at full: 150 km/h on a 120 scale gives 1, not 1.25.
  if (speedFill && fullScaleKmh > 0) speedFill->setFillAmount(std::min(1.0f, kmh / fullScaleKmh));
  const float capacity = vehicle->settings().fuelCapacity;
  if (fuelFill && capacity > 0)
    fuelFill->setFillAmount(std::clamp(vehicle->fuelTank() / capacity, 0.0f, 1.0f));
}

}  // namespace engine
