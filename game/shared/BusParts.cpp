/*
 * Finds a bus object's vehicle controller and rigid body and forwards simple commands to them.
 * Each command looks its part up again, so nothing is cached, and a null bus or an absent part
 * makes it do nothing.
 */
#include "game/shared/BusParts.h"

#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

namespace game {

engine::VehicleController* vehicleOf(const engine::SceneObject* bus) {
  return bus != nullptr ? bus->getComponent<engine::VehicleController>() : nullptr;
}

engine::RigidBody* bodyOf(const engine::SceneObject* bus) {
  return bus != nullptr ? bus->getComponent<engine::RigidBody>() : nullptr;
}

void setKinematic(const engine::SceneObject* bus, bool on) {
  if (auto* body = bodyOf(bus)) body->setKinematic(on);
}

void startEngine(const engine::SceneObject* bus) {
  if (auto* vehicle = vehicleOf(bus)) vehicle->startEngine();
}

void killEngine(const engine::SceneObject* bus) {
  if (auto* vehicle = vehicleOf(bus)) vehicle->killEngine();
}

}  // namespace game
