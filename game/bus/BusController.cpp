#include "game/bus/BusController.h"

namespace game {

namespace {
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
  touristsInBus.assign(touristsSeatPositions.size(), {});
}

}  // namespace game
