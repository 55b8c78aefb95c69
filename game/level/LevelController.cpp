/*
 * Prepares the running level when its object wakes and then sets up its legs one after another.
 * Waking holds both race buses still and puts shared stations into the leg list; SetLevel then
 * places the bus, guides the player and decides when the engine may run. advanceLeg moves the
 * index on and reaches SetLevel either directly or through the objective panel. A race adds a
 * countdown that gives control back to both buses. The state is shared with GameplayController,
 * whose bus and HUD must be ready before a level wakes.
 */
#include "game/level/LevelController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/TimeKind.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelHooks.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/BusParts.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/ModeTable.h"

namespace game {

engine::Handle<LevelController> LevelController::instance;

namespace {
const engine::StaticReset levelControllerReset{[] { LevelController::instance.reset(); }};

// The countdown is started and cancelled by this name, so both calls must use the same one.
constexpr const char* kRaceTimer = "StartRaceDelay";

void highlightOnMinimap(const GameplayController& gc, const engine::SceneObject* object) {
  if (!gc.minimap || object == nullptr) return;
  if (auto* item = object->getComponentInChildren<engine::MinimapItem>(true))
    gc.minimap->highlight(*item);
}
}  // namespace

// The level registers itself before it looks for the GameplayController, so it becomes the running
// level even when there is none. In a race both buses lose control here and get it back in
// raceStart.
void LevelController::wake() {
  if (instance && instance.get() != this) {
    object().destroy();
    return;
  }
  instance = this;
  engine().service<RunningLevel>().level = this;

  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  if (isRace) {
    if (auto* opponent = vehicleOf(busAI.get())) {
      opponent->setCanControl(false);
      opponent->killEngine();
    }
    if (auto* player = vehicleOf(gc->bus.get())) player->setCanControl(false);
    setActive(gc->racePosition, true);
    setActive(gc->busCanvas, false);
    highlightOnMinimap(*gc, busAI.get());
  }
  if (IsRepairLevel) {
    if (BusManager* busManager = BusManager::instance.get()) {
      // The stored health and the value drawn by the filler are set separately, so both have to be
      // changed together.
      busManager->engineCurrentHealth = 50;
      busManager->CalculateEngineHealthFiller(busManager->engineMaxHealth, 50);
    }
    stationLeg(gc->repairStation);
  }
  if (IsWashLevel) stationLeg(gc->washStation);
  if (lowFuel) stationLeg(gc->fuelStation);
}

// Puts the shared station into the leg's parking, so that guidance and currentStop treat it like
// any other stop. All station kinds use the same index: on a level with both IsWashLevel and
// lowFuel, the fuel station is written last and stays. The waypoints are switched on even when the
// index is out of range.
void LevelController::stationLeg(const engine::ObjectHandle& station) {
  if (stationInnerLevelIndex >= 0 &&
      static_cast<size_t>(stationInnerLevelIndex) < innerLevel.size())
    innerLevel[static_cast<size_t>(stationInnerLevelIndex)].parking = station;
  else
    engine().log().warning("Level " + object().name() + ": station leg " +
                           std::to_string(stationInnerLevelIndex) + " is not one of its legs");
  setActive(waypoints, true);
}

// The argument only tells the first leg from later ones; the leg's data comes from
// currentInnerLevel(). Calling it with anything but innerLevelIndex would mix the two.
void LevelController::SetLevel(int i) {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  gc->allPickUpPoints = allPickUpPoints;
  gc->allDropOffPoints = allDropOffPoints;
  gc->releaseDrivingInputs();
  engine::SceneObject* bus = gc->bus.get();
  BusManager* busManager = BusManager::instance.get();

  // Only the first leg moves the bus to the spawn point and stops its engine. Later legs carry on
  // from where the bus stands.
  if (i == 0) {
    if (bus != nullptr && spawnpoint) {
      bus->transform().setPosition(spawnpoint->transform().position());
      bus->transform().setRotation(spawnpoint->transform().rotation());
    }
    killEngine(bus);
    if (busManager != nullptr && busManager->onCruise) busManager->CruiseButtonClicked();
    if (isRace) {
      setActive(gc->busCanvas, false);
      setActive(gc->raceCountdown, true);
      callRepeating(kRaceTimer, 1, 1, [this] { StartRaceDelay(); });
    }
  }
  if (busManager != nullptr) busManager->SelectStation(radioStation);

  const ModeInfo& mode = modeInfo(gc->currentMode);
  // The start and destination points must both be set before the route is calculated. A leg
  // without a parking object gets no new destination, so the map and arrow keep the one they had.
  if (mode.guidesLegs) {
    if (gc->map) gc->map->setStartPoint(bus);
    if (const InnerLevel* leg = currentInnerLevel(); leg != nullptr && leg->parking) {
      engine::SceneObject* destination = leg->parking.get();
      destination->setActive(true);
      if (gc->map) {
        gc->map->setDestinationPoint(destination);
        highlightOnMinimap(*gc, destination);
        gc->map->calculateAndShow();
      }
      if (gc->arrow)
        if (auto* path = gc->arrow->getComponent<ArrowPathHooks>())
          path->SetDestination(destination);
      setActive(gc->arrow, true);
    }
  }

  if (!mode.startButtonWaits) {
    // The bus is free to move; on the first leg its engine stays off until the player starts it.
    setActive(gc->busCanvas, true);
    setActive(gc->bus, true);
    setActive(gc->busCamera, true);
    setKinematic(bus, false);
  } else if (i != 0 || brakesFail) {
    setActive(gc->bus, true);
    setActive(gc->busCamera, true);
    setActive(gc->busCanvas, true);
    setKinematic(bus, false);
    startEngine(bus);
  } else {
    setActive(gc->bus, true);
    setActive(gc->busCamera, true);
    // The race bus is released physically but gets no start button, because raceStart starts its
    // engine when the countdown ends. Other first legs keep the engine off and show the button 0.1
    // s later.
    if (isRace) {
      setKinematic(bus, false);
    } else {
      killEngine(bus);
      engine::Handle<BusManager> manager = busManager;
      afterRealSeconds(*this, 0.1, [manager] {
        if (manager) setActive(manager->startButton, true);
      });
    }
  }
  if (!mode.showsTimer) return;

  // Takes away the brake pedal, the cruise control and the speed and sound readouts, so the player
  // has to manage without them, and plays the panic music.
  if (brakesFail) {
    setActive(gc->Break, false);
    if (busManager != nullptr) {
      setParentActive(busManager->speedText, false);
      setParentActive(busManager->soundNameText, false);
      setActive(busManager->cruise, false);
    }
    if (SoundManager* sound = SoundManager::instance.get()) sound->playBG(sound->panic, 0.3f);
  }
  if (coinCollection) setParentActive(coinText, true);
  if (timeLimit) setParentActive(timeText, true);
  if (speedLimit) setActive(speedLimitIcon, true);
}

// The index moves on first, so both paths below see the new leg. With an objective text the panel
// is shown and its OK button calls SetLevel; without one, or when no leg is left, SetLevel runs
// straight away.
void LevelController::advanceLeg() {
  ++innerLevelIndex;
  const InnerLevel* next = currentInnerLevel();
  if (next != nullptr && !next->objectiveText.empty()) {
    if (GameplayController* gc = GameplayController::instance.get()) gc->ShowObjective();
  } else {
    SetLevel(innerLevelIndex);
  }
}

// The count drops before it is tested, so a countDown of 3 shows 2, then 1, and starts the race on
// the third tick. The fourth tick takes it to -1 and cancels the repeating call.
void LevelController::StartRaceDelay() {
  --countDown;
  const engine::Handle<engine::Text> label =
      GameplayController::instance ? GameplayController::instance->raceCountdown : nullptr;
  if (countDown == 0) {
    setText(label, "GO");
    raceStart();  // hides the label in the same tick: the player never sees "GO"
  } else if (countDown < 0) {
    setActive(label, false);
    cancelCalls(kRaceTimer);
  } else {
    setText(label, std::to_string(countDown));
  }
}

// Gives back the control that wake took away and starts both engines in the same tick, so neither
// bus gets a head start. Without a GameplayController only the opponent is released.
void LevelController::raceStart() {
  GameplayController* gc = GameplayController::instance.get();
  for (engine::SceneObject* bus : {busAI.get(), gc != nullptr ? gc->bus.get() : nullptr}) {
    if (auto* vehicle = vehicleOf(bus)) {
      vehicle->setCanControl(true);
      vehicle->startEngine();
    }
  }
  if (gc == nullptr) return;
  setActive(gc->busCanvas, true);
  setActive(gc->raceCountdown, false);
}

}  // namespace game
