/*
 * Carries a bus's stored stats into play. Each time the component is enabled it reads tiers and
 * values from CarData; a playable bus then writes them to its vehicle controller, while any other
 * bus has the upgrade screen refresh its bars.
 */
#include "game/bus/CarUpgrade.h"

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/presentation/UpgradeScreenHooks.h"
#include "game/state/CarData.h"

namespace game {

namespace {

constexpr float kBrakeTorqueRaise = 2000;

void loadValue(Tier& t, int carIndex, bool (*has)(int), float (*get)(int),
               void (*set)(int, float)) {
  // A stored value replaces the configured one. On first use nothing is stored, so the configured
  // value is saved and becomes the base for later reads.
  if (has(carIndex))
    t.value = get(carIndex);
  else
    set(carIndex, t.value);
}

}  // namespace

void CarUpgrade::onEnable() {
  car = object().getComponent<engine::VehicleController>();
  load();
  if (isPlayable) {
    apply();
    return;
  }
  if (auto* screen = engine().findObjectOfType<UpgradeScreenHooks>(true)) {
    screen->CalculateFillers();
    screen->CheckTutorial();
  }
}

void CarUpgrade::load() {
  acceleration.tier = CarData::GetTier("Acceleration", carIndex);
  speed.tier = CarData::GetTier("Speed", carIndex);
  handling.tier = CarData::GetTier("Handling", carIndex);
  loadValue(acceleration, carIndex, &CarData::HasAcceleration, &CarData::GetAcceleration,
            &CarData::SetAcceleration);
  loadValue(speed, carIndex, &CarData::HasSpeed, &CarData::GetSpeed, &CarData::SetSpeed);
  loadValue(handling, carIndex, &CarData::HasHandling, &CarData::GetHandling,
            &CarData::SetHandling);
}

// In the controller's own units: engine torque, km/h, degrees. The brakes gain on every placing,
// a second placing in one run included.
void CarUpgrade::apply() {
  engine::VehicleController* c = car.get();
  if (c == nullptr) return;
  c->setMaxEngineTorque(acceleration.value);
  c->setMaxSpeed(speed.value);
  // Builds on the controller's current torque instead of a fixed base: 5000 would become 7000,
  // then 9000 on the next call.
  c->setMaxBrakeTorque(c->brakeTorque() + kBrakeTorqueRaise);
  c->setHighSpeedSteerAngle(handling.value);
  // The handling angle is tied to the speed stat, so a faster bus reaches that angle at a higher
  // speed.
  c->setHighSpeedSteerAngleAtSpeed(speed.value);
}

}  // namespace game
