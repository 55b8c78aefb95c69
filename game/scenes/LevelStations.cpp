/*
 * On waking, replaces the controller's fuelStation; without a controller or stop, nothing changes.
 */
#include "game/scenes/LevelStations.h"

#include "game/level/GameplayController.h"

namespace game {

void LevelStations::wake() {
  if (GameplayController* gc = GameplayController::instance.get(); gc != nullptr && fuelStop)
    gc->fuelStation = fuelStop;
}

}  // namespace game
