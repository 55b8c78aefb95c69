// The bus's side of trailer cargo: the coupling's report, the detach at the drop zone and the
// delivery dialogue.
#include <string>

#include "engine/core/Engine.h"
#include "engine/map/MinimapItem.h"
#include "engine/tween/UiTweens.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/ArrowPathHooks.h"
#include "game/bus/BusManager.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/bus/TrailerStatusHandler.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelModel.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {
namespace {

// The `trailer` handle on this component is the record of what is coupled: AssignTrailerData sets
// it and DetachTrailer clears it.
PlayerVehicleController* record(const LevelRun& run) {
  return run.bus ? run.bus->getComponent<PlayerVehicleController>() : nullptr;
}

engine::ChaseCamera* chaseCamera(const LevelRun& run) {
  return run.busCamera ? run.busCamera->getComponentInChildren<engine::ChaseCamera>(true) : nullptr;
}

void highlight(const LevelRun& run, const engine::SceneObject* object) {
  if (!run.minimap || object == nullptr) return;
  if (auto* item = object->getComponentInChildren<engine::MinimapItem>(true))
    run.minimap->highlight(*item);
}

}  // namespace

void BusManager::AssignTrailerData(TrailerStatusHandler& trailer) {
  LevelRun* run = levelRun();
  PlayerVehicleController* bus = run != nullptr ? record(*run) : nullptr;
  // The report comes every frame, so a recorded trailer ends the call here. Otherwise the sound
  // would restart and the leg index would climb with each frame.
  if (bus == nullptr || bus->trailer) return;
  trailer.isGettingDelivered = true;
  setActive(trailer.parkSpot, false);
  if (SoundManager* sound = SoundManager::instance.get()) sound->BusSound(trailerAttachSound);
  // Recorded before the branches below, since some of them return early; the next frame's report
  // would otherwise start the ring again.
  bus->trailer = trailer.object();
  if (engine::ChaseCamera* camera = chaseCamera(*run)) {
    camera->setAutoFocus(true);
    camera->autoFocusOn(trailer.object(), bus->object());
  }

  const ModeInfo& mode = modeInfo(run->currentMode);
  LevelModel* level = runningLevel();
  // Three cases follow: modes with drop zones, where the driver detaches by hand; levels with at
  // most one leg, won by the coupling itself; and longer levels, which move on to the next leg.
  if (mode.detachesAtDropZones) {
    setActive(trailer.destinationPosition, true);
    // A mode that names no route set uses set 0, and the bounds check covers a level run with
    // fewer sets.
    const size_t set = static_cast<size_t>(mode.routeSet.value_or(0));
    if (set < run->modeMapRoutes.size()) setActive(run->modeMapRoutes[set], true);
    if (run->map) run->map->setDestinationPoint(trailer.destinationPosition.get());
    highlight(*run, trailer.destinationPosition.get());
    // A trailer already paid for has no open zone to go to: it may be let go where it stands.
    if (trailer.rewardPaid) run->DetachTrailerButtonStatus(true);
  } else if (level == nullptr || level->innerLevel.size() <= 1) {
    // The coupling is the level's one task: the ring fills, then the level is won.
    if (!parkFiller) {
      // With no ring to animate, the level is won at once rather than never.
      run->LevelComplete();
      return;
    }
    parkFiller->object().setActive(true);
    parkFiller->setFillAmount(0);
    // The callback fires three seconds later. It holds a handle to the ring and looks the level
    // run up again, as neither is sure to exist by then.
    engine::Handle<engine::Image> ring = parkFiller;
    engine::tweenFill(*parkFiller, 1, 3).onComplete([ring] {
      setActive(ring, false);
      if (LevelRun* r = levelRun()) r->LevelComplete();
    });
    // The level is over after this task, so the route and arrow set-up at the end is skipped.
    return;
  } else {
    level->innerLevelIndex += 1;
    setActive(trailer.destinationPosition, true);
    // The next leg is the tow to the trailer's zone; a coupling on the last leg has none.
    const auto next = static_cast<size_t>(level->innerLevelIndex);
    // With three legs, coupling on leg 0 moves the index to 1 and guides to leg 1's parking.
    // Coupling on leg 2 gives 3, which is past the end and only logs a warning.
    if (next < level->innerLevel.size()) {
      engine::SceneObject* parking = level->innerLevel[next].parking.get();
      if (run->map) run->map->setDestinationPoint(parking);
      highlight(*run, parking);
    } else {
      engine().log().warning("Trailer " + trailer.object().name() +
                             " coupled on its level's last leg: no leg to tow it on");
    }
  }
  // The route is computed from the destination set in the branches above, so this has to come
  // after them.
  if (run->map) run->map->calculateAndShow();
  if (run->arrow)
    if (auto* path = run->arrow->getComponent<ArrowPathHooks>())
      path->SetDestination(trailer.destinationPosition.get());
  setActive(run->arrow, true);
}

void BusManager::DetachTrailer() {
  LevelRun* run = levelRun();
  if (run == nullptr) return;
  if (engine::ChaseCamera* camera = chaseCamera(*run)) {
    camera->setAutoFocus(false);
    // Auto focus changed the view for the trailer; this applies the bus's own camera settings
    // again.
    if (const auto* v = vehicleOf(run->bus.get())) camera->applySettings(v->settings().camera);
  }
  run->DetachTrailerButtonStatus(false);
  PlayerVehicleController* bus = record(*run);
  TrailerStatusHandler* trailer =
      bus != nullptr && bus->trailer ? bus->trailer->getComponent<TrailerStatusHandler>() : nullptr;
  // Paid once: a trailer coupled again after its delivery is let go for nothing.
  const bool pays = trailer != nullptr && !trailer->rewardPaid;
  // Without a trailer on record the delivery steps are skipped, but the vehicle, map, arrow and
  // ring are still cleared below.
  if (trailer != nullptr) {
    trailer->isGettingDelivered = false;
    setActive(trailer->destinationPosition, false);
    trailer->gotDelivered = true;
    setActive(trailer->attachPoint, false);
    if (pays) {
      // `pays` was worked out before this flag is set. The dialogue below must use `pays`, because
      // by then the flag reads true for every trailer delivered.
      trailer->rewardPaid = true;
      Wallet::add(trailer->rewardCoins, "trailer delivery");
    }
  }
  // Emptying the record lets AssignTrailerData accept the next coupling. The local `trailer`
  // pointer is still used below.
  if (bus != nullptr) bus->trailer = {};
  if (engine::VehicleController* v = vehicleOf(run->bus.get())) v->detachTrailer();
  setActive(parkFiller, false);
  setActive(run->arrow, false);
  if (run->map) run->map->stopAndHide();
  // `pays` implies a trailer, so the pointer needs no further test. A free release shows no
  // dialogue and leaves the HUD up.
  if (pays) {
    setText(run->deliveryCompleteCoinsText, std::to_string(trailer->rewardCoins));
    setActive(run->busCanvas, false);
    setActive(run->deliveryCompleteDialogue, true);
  }
  // Comes last, once the vehicle has let go, so the trailer is not moved while still coupled to
  // the bus.
  if (trailer != nullptr) trailer->ResetTrailerPos();
}

// Brings back the HUD that DetachTrailer hid for the dialogue. The coins were added there already,
// so nothing is paid here.
void BusManager::CompleteDelivery() {
  LevelRun* run = levelRun();
  if (run == nullptr) return;
  setActive(run->deliveryCompleteDialogue, false);
  run->DetachTrailerButtonStatus(false);
  setActive(run->busCanvas, true);
}

}  // namespace game
