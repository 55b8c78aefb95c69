#pragma once

#include "engine/core/SceneObject.h"

namespace engine {
class RigidBody;
class VehicleController;
}  // namespace engine

namespace game {

// The parts of a bus object (the player bus or the race opponent); null when absent.
engine::VehicleController* vehicleOf(const engine::SceneObject* bus);
engine::RigidBody* bodyOf(const engine::SceneObject* bus);
// Kinematic: physics no longer moves the bus; tweens and scripts do.
void setKinematic(const engine::SceneObject* bus, bool on);
void startEngine(const engine::SceneObject* bus);
void killEngine(const engine::SceneObject* bus);

}  // namespace game
