// The gameplay screen's side of a passenger stop: the doors and skip buttons, the refreshment
// stop's drive button, and the checks after each boarding or alighting.
#include "engine/core/Engine.h"
#include "game/bus/BusController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/Parking.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"

namespace game {

// In free roaming the stop is the parking spot held in currentParkingSpot; in the other modes it
// belongs to the current leg. The result is null when there is no leg, no parking object or no
// Parking component on it, so callers must check it.
Parking* GameplayController::currentStop() const {
  if (modeInfo(currentMode).freeRoaming) return currentParkingSpot.get();
  const LevelController* level = LevelController::instance.get();
  const InnerLevel* leg = level != nullptr ? level->currentInnerLevel() : nullptr;
  return leg != nullptr && leg->parking ? leg->parking->getComponent<Parking>() : nullptr;
}

// Opens or closes the doors depending on who still has to move: those waiting at a start stop,
// those on board at an end stop. With 3 waiting the opening animation plays; with 0 the doors
// close, and one real second later the animation is stopped. That delayed step keeps a handle,
// since the stop may be destroyed in the meantime.
void GameplayController::OpenDoors() {
  Parking* stop = currentStop();
  const BusController* seats = busController();
  if (stop == nullptr || seats == nullptr) return;
  const engine::Handle<Parking> spot = stop;
  auto closeDoors = [&] {
    stop->DoorCloseAnimation();
    afterRealSeconds(*stop, 1, [spot] {
      if (spot) spot->StopAnimation();
    });
  };
  if (stop->isStart) {
    if (stop->passengersAtStation > 0)
      stop->StartAnimation();
    else
      closeDoors();
  }
  if (stop->isEnd) {
    if (seats->passengersInTheBus > 0)
      stop->StartAnimation();
    else
      closeDoors();
  }
}

// The flag is set first because CheckAllPassengerAboard reads it to keep the doors button hidden
// after a skip. OpenDoors comes after SkipPassenger because it picks opening or closing from the
// passenger counts at that moment.
void GameplayController::SkipPassengerONandOFF() {
  didSkipPassengerONOFF = true;
  Parking* stop = currentStop();
  if (stop == nullptr) return;
  if (stop->isStart) {
    stop->SkipPassenger(true);
    setActive(openDoorsBtn, false);
    OpenDoors();
  }
  if (stop->isEnd) {
    stop->SkipPassenger(false);
    setActive(openDoorsBtn, false);
    OpenDoors();
  }
}

void GameplayController::StartDriveAfterRefreshment() {
  const LevelController* level = LevelController::instance.get();
  const InnerLevel* leg = level != nullptr ? level->currentInnerLevel() : nullptr;
  if (leg != nullptr && leg->parking)
    if (auto* stop = leg->parking->getComponent<Parking>()) stop->StopAnimation();
  setActive(refreshmentPopUp, false);
  setActive(busCanvas, true);
}

// Once the count for this kind of stop reaches zero, the skip button goes and the doors button
// comes back. Calling OpenDoors then takes its closing branch, as nobody is left to move.
void GameplayController::CheckAllPassengerAboard() {
  const Parking* stop = currentStop();
  const BusController* seats = busController();
  if (stop == nullptr || seats == nullptr) return;
  auto exchangeDone = [this] {
    if (!didSkipPassengerONOFF) setActive(openDoorsBtn, true);
    setActive(skipBtn, false);
  };
  if (stop->isStart && stop->passengersAtStation == 0) exchangeDone();
  if (stop->isEnd && seats->passengersInTheBus == 0) exchangeDone();
}

// The HUD goes before Win, which also makes beingDriven false.
void GameplayController::DropComplete() {
  setActive(busCanvas, false);
  Win();
}

}  // namespace game
