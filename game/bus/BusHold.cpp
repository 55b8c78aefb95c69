/*
 * Holds the bus by switching off its controls first and its physics last.
 */
#include "game/bus/BusHold.h"

#include "game/bus/BusManager.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void holdBusForPayment(LevelRun& run) {
  setActive(run.busCanvas, false);
  killEngine(run.bus.get());
  // CruiseButtonClicked would reset the cruise speed and notify listeners even with cruise off,
  // hence the test.
  if (BusManager* busManager = BusManager::instance.get();
      busManager != nullptr && busManager->onCruise)
    busManager->CruiseButtonClicked();
  setKinematic(run.bus.get(), true);
}

}  // namespace game
