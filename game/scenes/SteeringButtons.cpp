/*
 * Folds the two buttons into one steer value per physics step, with held_ noting that a zero is
 * still owed after release.
 */
#include "game/scenes/SteeringButtons.h"

#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"

namespace game {

void SteeringButtons::physicsStep() {
  GameplayController* gc = GameplayController::instance.get();
  engine::VehicleController* vehicle = gc != nullptr ? gc->vehicle() : nullptr;
  if (vehicle == nullptr) return;
  const float l = left && left->pressed() ? 1.0f : 0.0f;
  const float r = right && right->pressed() ? 1.0f : 0.0f;
  if (l > 0 || r > 0) {
    // Left gives -1 and right +1; both together cancel to 0 yet still count as held.
    vehicle->setSteerInput(r - l);
    held_ = true;
  } else if (held_) {
    vehicle->setSteerInput(0);
    held_ = false;
  }
}

}  // namespace game
