#include "game/bus/TrailerStatusHandler.h"

#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "game/bus/BusManager.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void TrailerStatusHandler::start() {
  startPos = transform().position();
  startRot = transform().rotation();
}

void TrailerStatusHandler::step() {
  // The coupling reports itself every frame; the bus manager ignores repeats.
  const auto* point = attachPoint ? attachPoint->getComponent<engine::CouplingPoint>() : nullptr;
  if (point != nullptr && point->coupled())
    if (BusManager* manager = BusManager::instance.get()) manager->AssignTrailerData(*this);
}

void TrailerStatusHandler::ResetTrailerPos() {
  startSequence(ResetPosition());
}

engine::Sequence TrailerStatusHandler::ResetPosition() {
  co_await engine::waitSeconds(resetDelay);
  setActive(attachPoint, true);
  transform().setPosition(startPos);
  transform().setRotation(startRot);
  if (auto* body = object().getComponent<engine::RigidBody>()) {
    body->setLinearVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
  isGettingDelivered = false;
  gotDelivered = false;
  // Parked again: its park spot (and the coupling zone on it) waits for the bus.
  setActive(parkSpot, true);
}

}  // namespace game
