/*
 * Refreshes the fuel reading on each step and switches the warning sound and the two icons to
 * match, and finds the passenger paths by their child positions under the bus.
 */
#include "game/bus/BusController.h"

#include "engine/vehicle/VehicleController.h"
#include "game/shared/SceneHelpers.h"

namespace game {

namespace {
constexpr float kLowFuel = 20;

engine::SceneObject* pathHolder(const engine::SceneObject& bus) {
  return bus.childCount() > 1 ? &bus.child(1) : nullptr;
}
engine::SceneObject* pathAt(const engine::SceneObject& bus, size_t index) {
  engine::SceneObject* holder = pathHolder(bus);
  return holder != nullptr && holder->childCount() > index ? &holder->child(index) : nullptr;
}
}  // namespace

engine::SceneObject* BusController::boardingPath() const {
  return pathAt(object(), 0);
}

engine::SceneObject* BusController::alightingPath() const {
  return pathAt(object(), 1);
}

void BusController::showPaths(bool boarding, bool alighting) const {
  if (auto* path = boardingPath()) path->setActive(boarding);
  if (auto* path = alightingPath()) path->setActive(alighting);
}

void BusController::start() {
  // Seat anchors must be in place before this runs, because the slot count is taken from them
  // here.
  touristsInBus.assign(touristsSeatPositions.size(), {});
}

void BusController::step() {
  lowFuelIndicator();
}

void BusController::lowFuelIndicator() {
  if (auto* vehicle = object().getComponent<engine::VehicleController>())
    fuelValue = vehicle->fuelTank();
  // The limit itself counts as low: 20 shows the warning icon, 20.5 the normal one. Without a
  // vehicle component the last fuel value is used.
  const bool low = fuelValue <= kLowFuel;
  if (low) {
    // Checking the active state first means the object is switched only on a change, not on every
    // step.
    if (lowFuel && !lowFuel->object().activeSelf()) lowFuel->object().setActive(true);
  } else if (lowFuel && lowFuel->object().activeSelf()) {
    lowFuel->stop();
    lowFuel->object().setActive(false);
  }
  setActive(fuelIcon, !low);
  setActive(lowfuelIcon, low);
}

}  // namespace game
