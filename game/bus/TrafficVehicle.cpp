/*
 * Switches the route and the wheel spin together through `drive`, so that wheels do not turn on a
 * waiting car. The trigger pauses and resumes it, while a collision stops it and sets `destroyed`,
 * which blocks later resumes.
 */
#include "game/bus/TrafficVehicle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/RigidBody.h"
#include "game/bus/WheelSpinner.h"

namespace game {

void TrafficVehicle::start() {
  mover = object().getComponent<engine::WaypointMover>();
}

void TrafficVehicle::drive(bool on) {
  if (mover) {
    if (on)
      mover->resume();
    else
      mover->pause();
  }
  for (const auto& wheel : wheels)
    if (wheel) wheel->setEnabled(on);
}

void TrafficVehicle::triggerEnter(engine::SceneObject& other) {
  if (other.tag() == "Player") drive(false);
}

void TrafficVehicle::triggerExit(engine::SceneObject& other) {
  if (other.tag() == "Player" && !destroyed) drive(true);
}

void TrafficVehicle::collisionEnter(const engine::Collision& /*collision*/) {
  if (auto* crash = object().getComponent<engine::AudioSource>()) crash->play();
  drive(false);
  // The mover is paused before the body turns dynamic, so the route does not pull against physics.
  if (auto* body = object().getComponent<engine::RigidBody>()) body->setKinematic(false);
  destroyed = true;
}

}  // namespace game
