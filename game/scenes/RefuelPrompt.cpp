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
  // While the game holds the bus (a stop, a station filling the tank) it is not the player's to
  // refuel.
  if (bus == nullptr || bus->fuelTank() > 0 || !bus->canControl()) return;
  engine().log().info("RefuelPrompt: the tank is empty");
  gc->fuelPopUp->setActive(true);
}

}  // namespace game
