#include "game/scenes/RefuelPrompt.h"

#include "engine/core/Engine.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"

namespace game {

void RefuelPrompt::step() {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || gc->levelCompleted || !gc->fuelPopUp) return;
  if (gc->fuelPopUp->activeSelf()) return;
  if (gc->objective && gc->objective->activeInHierarchy()) return;
  const engine::VehicleController* bus = gc->vehicle();
  if (bus == nullptr || bus->fuelTank() > 0) return;
  engine().log().info("RefuelPrompt: the tank is empty");
  gc->fuelPopUp->setActive(true);
}

}  // namespace game
