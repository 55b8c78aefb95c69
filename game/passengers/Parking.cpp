/*
 * Runs a stop from the bus's arrival to its departure. wake places the waiting passengers;
 * triggerEnter takes control of the bus and leads either to finish or, behind a fade, to
 * afterArrivalFade, which picks doors, fuel, a rest or the end. StartAnimation sends passengers
 * along their path, NPCDisable counts them at its end, and StopAnimation ends the level or hands
 * the bus back. Counts and buttons live in LevelRun and BusController, so delayed steps look these
 * up again instead of keeping pointers.
 */
#include "game/passengers/Parking.h"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/map/MinimapItem.h"
#include "engine/map/MinimapRoute.h"
#include "engine/nav/WaypointMover.h"
#include "engine/nav/WaypointPath.h"
#include "engine/physics/Colliders.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/passengers/DestinationIndicatorHooks.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/ModeTable.h"

namespace game {

namespace {
// Ties the repeating call to its cancellation: both must use the same name.
constexpr const char* kRefreshmentTimer = "RefreshmentTimer";
const engine::Color kFinishGreen{0, 150.0f / 255.0f, 0, 1};

bool brakesFail() {
  return runningLevel() && runningLevel()->brakesFail;
}

// Plays one random voice-over of a holder whose children carry the sources.
void playRandomChild(const engine::ObjectHandle& holder) {
  // An empty holder is ruled out first because there would be no index to draw. The upper bound is
  // exclusive, so 3 children give 0 to 2.
  if (!holder || holder->childCount() == 0) return;
  const int pick = holder->engine().random().range(0, static_cast<int>(holder->childCount()));
  if (auto* source = holder->child(static_cast<size_t>(pick)).getComponent<engine::AudioSource>())
    source->play();
}

void setColliderEnabled(engine::SceneObject& passenger, bool on) {
  if (auto* box = passenger.getComponent<engine::BoxCollider>()) box->setEnabled(on);
}

void setWalking(engine::SceneObject& passenger) {
  if (auto* animator = passenger.getComponent<engine::AnimationController>())
    animator->setTrigger("walk");
}

// Passenger 7 gets prisoner model 3 or kids model 2, since those sets repeat their last usable
// figure. In the ordinary set index 7 must exist, or the result is null. When both level flags are
// set, the prisoner set wins.
const ObjectTemplate* pickModel(const LevelRun& gc, const LevelModel* level, int i) {
  const std::vector<ObjectTemplate>* set = &gc.tourists;
  size_t index = static_cast<size_t>(i);
  if (level != nullptr && level->isPrisnorLevel) {
    set = &gc.prisnors;
    index = std::min<size_t>(index, 3);
  } else if (level != nullptr && level->isKidsLevel) {
    set = &gc.kids;
    index = std::min<size_t>(index, 2);
  }
  return index < set->size() && (*set)[index] ? &(*set)[index] : nullptr;
}

// Gives null for a missing child, because the stop addresses its children by position: 0 is the
// ground marker, 1 holds the passenger anchors and 2 is the sign. Reordering them in the scene
// breaks this class.
engine::SceneObject* childAt(engine::SceneObject& parent, size_t index) {
  return index < parent.childCount() ? &parent.child(index) : nullptr;
}
}  // namespace

void Parking::wake() {
  // Keeps the number before it is limited below and before boarding lowers it; SkipPassenger needs
  // the full figure.
  passengersWereAtStation = passengersAtStation;
  LevelRun* gc = levelRun();
  auto* marker = object().getComponentInChildren<engine::MinimapItem>(true);
  if (isFreeModeSpot && marker != nullptr && gc != nullptr && gc->minimap)
    gc->minimap->highlight(*marker);
  if (gc == nullptr) return;

  bus = gc->bus;
  busCamera = gc->busCamera;
  busCanvas = gc->busCanvas;
  parkingFiller = gc->parkingFiller;
  if (auto* indicator = object().getComponentInChildren<DestinationIndicatorHooks>(true))
    indicator->ShowArrow();
  if (marker != nullptr) {
    marker->sprite = gc->parkingIcon;
    marker->color = {1, 1, 1, 1};
    marker->highlightSize = 30;
  }

  BusController* seats = gc->busController();
  if (isStart && seats != nullptr) seats->showPaths(true, false);
  if (isEnd && seats != nullptr) seats->showPaths(false, true);
  // Only boarding and alighting stops go on to place passengers; a stop with neither flag keeps
  // its count as set.
  if (!isStart && !isEnd) return;

  // Sized from the count before it is limited: 12 passengers with 8 spawn positions give 12 slots,
  // of which the last 4 stay empty. Later loops skip empty slots.
  tourists.assign(static_cast<size_t>(std::max(passengersAtStation, 0)), {});
  passengersAtStation =
      std::clamp(passengersAtStation, 0, static_cast<int>(touristsSpawnPositions.size()));
  engine::SceneObject* anchors = childAt(object(), 1);
  const LevelModel* level = runningLevel();
  for (int i = 0; i < passengersAtStation; ++i) {
    engine::SceneObject* anchor =
        anchors != nullptr ? childAt(*anchors, static_cast<size_t>(i)) : nullptr;
    const ObjectTemplate* model = pickModel(*gc, level, i);
    if (anchor == nullptr || model == nullptr) {
      engine().log().warning("Stop " + object().name() + ": no anchor or model for passenger " +
                             std::to_string(i));
      continue;
    }
    engine::SceneObject& passenger = (*model)(*anchor);
    tourists[static_cast<size_t>(i)] = passenger;
    // Waiting passengers must not touch any trigger; startWalking turns the collider on when they
    // set off.
    setColliderEnabled(passenger, false);
  }
}

void Parking::triggerEnter(engine::SceneObject& other) {
  // The bus can enter with several colliders, and once lets only the first contact through. It is
  // set after the level run is found, so a contact without a run does not use up the arrival.
  if (!other.compareTag("Player") || once) return;
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  once = true;
  // Taken before anybody gets off. PassengerOff and SkipPassenger use it as their total while the
  // live count falls.
  if (BusController* seats = gc->busController()) passengersWereInBus = seats->passengersInTheBus;

  if (auto* vehicle = gc->vehicle()) {
    vehicle->changeGear(1);
    vehicle->setCanControl(false);
  }
  gc->releaseDrivingInputs();
  gc->currentParkingSpot = this;

  setActive(gc->Path, false);
  setActive(busCanvas, false);
  killEngine(bus.get());
  // The tweens below move the bus through its transform, so physics has to let go of it first.
  setKinematic(bus.get(), true);
  if (BusManager* manager = BusManager::instance.get(); manager != nullptr && manager->onCruise)
    manager->CruiseButtonClicked();

  if (isParking) {
    finish(2);
    return;
  }
  if (auto* ground = childAt(object(), 0)) ground->setActive(false);
  if (bus) {
    engine::Transform& t = bus->transform();
    const engine::Vec3 spot = transform().position();
    // Only x and z come from the stop. The bus keeps its own height, so it neither sinks nor jumps
    // when the stop's origin lies at another level.
    engine::tweenMove(t, {spot.x, t.position().y, spot.z}, 0.2f);
    engine::tweenRotate(t, transform().eulerAngles(), 0.2f);
  }
  if (gc->fadeImage) {
    // The cover rests opaque (DOFade leaves it so): from there the fade would be a cut to black.
    gc->fadeImage->setAlpha(0);
    gc->fadeImage->object().setActive(true);
    engine::tweenAlpha(*gc->fadeImage, 1, 1);
  }
  // The fade to black takes 1 second, so afterArrivalFade starts about half a second after the
  // screen is covered.
  afterRealSeconds(*this, 1.5, [this] { afterArrivalFade(); });
}

void Parking::finish(float closeDelay) {
  LevelRun* gc = levelRun();
  BusManager* manager = BusManager::instance.get();
  if (!brakesFail() && manager != nullptr && manager->brakesSoundLoop)
    manager->brakesSoundLoop->play();
  if (auto* ground = childAt(object(), 0)) ground->setActive(false);
  if (auto* sign = childAt(object(), 2))
    if (auto* picture = sign->getComponent<engine::Image>()) picture->color = kFinishGreen;
  if (parkingFiller) {
    parkingFiller->setFillAmount(0);
    parkingFiller->object().setActive(true);
    engine::tweenFill(*parkingFiller, 1, 2.5f);
  }
  if (bus) {
    engine::Transform& t = bus->transform();
    const engine::Vec3 spot = transform().position();
    engine::tweenMove(t, {spot.x, t.position().y, spot.z}, 2);
    engine::tweenRotate(t, transform().eulerAngles(), 2);
  }
  if (gc != nullptr) gc->DOFade(3);
  // The manager and the run are fetched again here, since either may be gone after the delay.
  afterRealSeconds(*this, closeDelay, [this] {
    if (BusManager* busManager = BusManager::instance.get();
        busManager && busManager->brakesSoundLoop)
      busManager->brakesSoundLoop->stop();
    setActive(parkingFiller, false);
    if (LevelRun* controller = levelRun()) controller->LevelComplete();
  });
}

void Parking::afterArrivalFade() {
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  if (gc->fadeImage) engine::tweenAlpha(*gc->fadeImage, 0, 1);
  const BusController* seats = gc->busController();
  const int seated = seats != nullptr ? seats->passengersInTheBus : 0;
  // The order decides: fuel comes before any passenger count. With 0 waiting and 5 seated, an
  // ordinary stop offers the doors and a refreshment stop opens its pop-up; with 0 and 0, either
  // one finishes.
  if (isFuel) {
    startFuelAnimation();
  } else if ((passengersAtStation > 0 || seated > 0) && !isRefreshment) {
    ShowOpenDoorsButton();
  } else if (isRefreshment && passengersAtStation == 0 && seated > 0) {
    setActive(busCanvas, false);
    // Locked until RefreshmentTimer has counted down and releases it.
    if (gc->refreshmentDriveBtn) gc->refreshmentDriveBtn->interactable = false;
    setActive(gc->refreshmentPopUp, true);
    callRepeating(kRefreshmentTimer, 1, 1, [this] { RefreshmentTimer(); });
  } else if (passengersAtStation == 0 && seated == 0) {
    finish(2.5f);  // the empty last stop
  }
}

void Parking::ShowOpenDoorsButton() {
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  setActive(busCamera, false);
  if (BusManager* manager = BusManager::instance.get()) setActive(manager->animCam, true);
  setActive(gc->openDoorsBtn, true);
  setActive(gc->skipBtn, false);
}

void Parking::StartAnimation() {
  LevelRun* gc = levelRun();
  BusController* seats = gc != nullptr ? gc->busController() : nullptr;
  if (gc == nullptr || seats == nullptr) return;
  // Captures local variables by reference, so it may only be called within this method and never
  // stored for later.
  auto openDoors = [&] {
    setActive(gc->openDoorsBtn, false);
    setActive(gc->skipBtn, true);
    setActive(busCamera, false);
    PlayVoiceover();
    DoorOpenAnimation();
  };
  // During a skip the passengers already stand at the end of their path, where the counting
  // trigger takes them in the next physics step: setting them walking again would undo the skip.
  const bool walk = !gc->didSkipPassengerONOFF;
  if (isStart) {
    openDoors();
    seats->showPaths(true, false);
    if (walk) startWalking(seats->boardingPath(), passengersAtStation, true);
  } else if (isEnd) {
    openDoors();
    // Those getting off boarded at another stop, so this stop takes over the bus's list, which is
    // in boarding order.
    tourists = seats->touristsInBus;
    seats->showPaths(false, true);
    // Runs during a skip too: boarding switched the colliders off, and without them the counting
    // trigger would not notice anybody. With board false, it starts no one walking.
    startWalking(seats->alightingPath(), seats->passengersInTheBus, false);
    if (walk) startSequence(PassengerOff(tempPI));
  } else if (isFuel) {
    startFuelAnimation();
  }
}

// Prepares up to count passengers, skipping empty slots. The path is set before the mover is
// enabled, so that nobody starts out on an old one.
void Parking::startWalking(engine::SceneObject* path, int count, bool board) {
  for (int i = 0; i < count && static_cast<size_t>(i) < tourists.size(); ++i) {
    engine::SceneObject* passenger = tourists[static_cast<size_t>(i)].get();
    if (passenger == nullptr) continue;
    auto* mover = passenger->getComponent<engine::WaypointMover>();
    if (mover != nullptr) mover->setPath(path);
    setColliderEnabled(*passenger, true);
    if (!board) continue;  // alighting passengers are sent one by one by PassengerOff
    setWalking(*passenger);
    if (mover != nullptr) mover->setEnabled(true);
  }
}

// Sends one passenger and then starts itself for the next. With 3 seated, passengers 0, 1 and 2
// leave after about 1, 2 and 3 seconds; tempPI is then 3 and the chain ends. Stopping the
// sequences, as SkipPassenger does, breaks it off at any point.
engine::Sequence Parking::PassengerOff(int i) {
  co_await engine::waitSeconds(1);
  engine::SceneObject* passenger = i >= 0 && static_cast<size_t>(i) < tourists.size()
                                       ? tourists[static_cast<size_t>(i)].get()
                                       : nullptr;
  if (passenger == nullptr) co_return;  // an empty slot ends the chain
  if (auto* mover = passenger->getComponent<engine::WaypointMover>()) {
    mover->moveToPathStart = true;
    mover->setEnabled(true);
    mover->startMove();
  }
  setWalking(*passenger);
  passenger->setActive(true);
  tempPI = i + 1;
  // One passenger a second, until everyone seated when the bus arrived has been sent.
  if (tempPI < passengersWereInBus) startSequence(PassengerOff(tempPI));
}

void Parking::DoorOpenAnimation() {
  const BusController* seats = levelRun() ? levelRun()->busController() : nullptr;
  if (seats == nullptr || !seats->door) return;
  engine::SceneObject& door = *seats->door;
  if (auto* sound = door.getComponent<engine::AudioSource>()) sound->play();
  auto& doorMotion = engine().service<engine::Tweens>().sequence();
  // Appended moves run one after the other: first along X for half a second, then along Z for one
  // second.
  doorMotion
      .append(engine::tweenLocalMoveAxis(door.transform(), engine::Axis::X, seats->doorX, 0.5f))
      .append(engine::tweenLocalMoveAxis(door.transform(), engine::Axis::Z, seats->doorZ, 1));
}

void Parking::DoorCloseAnimation() {
  LevelRun* gc = levelRun();
  BusController* seats = gc != nullptr ? gc->busController() : nullptr;
  if (seats == nullptr) return;
  if (seats->door) {
    engine::SceneObject& door = *seats->door;
    if (auto* sound = door.getComponent<engine::AudioSource>()) sound->play();
    auto& doorMotion = engine().service<engine::Tweens>().sequence();
    // The opening moves in reverse order, so the door goes back the way it came. The door camera
    // is switched off only after both moves, about 1.5 seconds in all.
    doorMotion.append(engine::tweenLocalMoveAxis(door.transform(), engine::Axis::Z, 0, 1))
        .append(engine::tweenLocalMoveAxis(door.transform(), engine::Axis::X, 0, 0.5f))
        .appendCallback([] {
          if (BusManager* manager = BusManager::instance.get()) setActive(manager->animCam, false);
        });
  }
  setActive(gc->fadeImage, false);
  seats->showPaths(false, false);
  // Left on, this flag would make the next StartAnimation treat its passengers as skipped, and
  // nobody would walk.
  gc->didSkipPassengerONOFF = false;
}

void Parking::PlayVoiceover() {
  LevelRun* gc = levelRun();
  if (gc == nullptr || brakesFail()) return;
  if (isStart)
    playRandomChild(gc->onBusVoiceovers);
  else if (isEnd)
    playRandomChild(gc->offBusVoiceovers);
}

void Parking::startFuelAnimation() {
  const LevelModel* level = runningLevel();
  engine::Image* filler = level != nullptr ? level->fuelFiller.get() : nullptr;
  // Shared by both ways out of this method. It holds a handle because the fill takes 6 seconds and
  // the stop may be gone by then.
  auto refuelled = [self = engine::Handle<Parking>(this)] {
    if (!self) return;
    const LevelModel* running = runningLevel();
    if (running != nullptr) setParentActive(running->fuelFiller, false);
    if (LevelRun* run = levelRun())
      if (auto* vehicle = run->vehicle()) vehicle->setFuelTank(vehicle->settings().fuelCapacity);
    self->StopAnimation();
  };
  // A level without a fuel ring refuels at once; otherwise StopAnimation would not be reached and
  // the bus would stay held.
  if (filler == nullptr) {
    refuelled();
    return;
  }
  setParentActive(level->fuelFiller, true);
  filler->setFillAmount(0);
  engine::tweenFill(*filler, 1, 6).onComplete(refuelled);
}

// Called once a second: a delay of 3 shows 2, then 1, then 0, and the third call stops the timer
// and frees the button. A delay that starts at 0 drops to -1 but still shows 0.
void Parking::RefreshmentTimer() {
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  --gc->refreshmentdelay;
  engine::Text* label = nullptr;
  if (gc->refreshmentDriveBtn && gc->refreshmentDriveBtn->object().childCount() > 0)
    label = gc->refreshmentDriveBtn->object().child(0).getComponent<engine::Text>();
  if (label != nullptr) label->text = std::to_string(gc->refreshmentdelay);
  if (gc->refreshmentdelay <= 0) {
    if (label != nullptr) label->text = "0";
    cancelCalls(kRefreshmentTimer);
    if (gc->refreshmentDriveBtn) gc->refreshmentDriveBtn->interactable = true;
  }
}

// Puts everyone still on the way at the end of the path, where the counting trigger takes them,
// and covers the jump with a fade.
void Parking::SkipPassenger(bool isON) {
  LevelRun* gc = levelRun();
  BusController* seats = gc != nullptr ? gc->busController() : nullptr;
  if (gc == nullptr || seats == nullptr) return;
  // Passengers still waiting to be sent off go with the others now.
  if (!isON) stopAllSequences();
  engine::SceneObject* path = isON ? seats->boardingPath() : seats->alightingPath();
  // Uses the totals kept earlier, because the live counts shrink. With 5 waiting at first and 2
  // already aboard, a live count of 3 would end the loop before passengers 3 and 4.
  const int count = isON ? passengersWereAtStation : passengersWereInBus;
  const std::vector<engine::Vec3> points =
      path != nullptr ? engine::waypointPositions(*path) : std::vector<engine::Vec3>{};
  for (int i = 0; i < count && static_cast<size_t>(i) < tourists.size(); ++i) {
    engine::SceneObject* passenger = tourists[static_cast<size_t>(i)].get();
    if (passenger == nullptr) continue;
    auto* mover = passenger->getComponent<engine::WaypointMover>();
    const bool walking = mover != nullptr && mover->enabled();
    // Passes over those already counted: boarding turned their mover off, and alighting made them
    // inactive.
    if (isON ? !walking : !passenger->activeSelf()) continue;
    if (mover != nullptr) {
      mover->setPath(path);
      // A mover left running would walk the passenger away from the position set below.
      mover->setEnabled(false);
      mover->stop();
    }
    if (!points.empty()) passenger->transform().setPosition(points.back());
  }
  setActive(gc->openDoorsBtn, false);
  if (gc->fadeImage) {
    gc->fadeImage->object().setActive(true);
    engine::tweenAlpha(*gc->fadeImage, 1, 1);
  }
  // The cover needs 1 second to turn opaque, so the doors are handled behind it before it fades
  // out again.
  afterRealSeconds(*this, 2, [] {
    LevelRun* controller = levelRun();
    if (controller == nullptr) return;
    controller->OpenDoors();
    setActive(controller->openDoorsBtn, false);
    if (controller->fadeImage) engine::tweenAlpha(*controller->fadeImage, 0, 1);
  });
}

// Ends the work at this stop. Outside free mode an end stop completes the level, and other stops
// advance the leg and return control. In free mode the stop also switches routes and pick-up
// points for the next trip.
void Parking::StopAnimation() {
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  setText(gc->numberOfPassengerTxt, std::to_string(gc->numberOfPassengers));
  setActive(gc->openDoorsBtn, false);

  if (!isFreeModeSpot) {
    if (isEnd) {
      gc->LevelComplete();
      return;
    }
    if (LevelModel* level = runningLevel()) level->advanceLeg();
    if (isFuel && !brakesFail()) playRandomChild(gc->fuelBusVoiceovers);
    giveBackInput();
    object().setActive(false);
    return;
  }

  const ModeInfo& mode = modeInfo(gc->currentMode);
  // The 0 only fills in for a missing value; the test of mode.routeSet in the next statement keeps
  // such a mode from using route set 0.
  const size_t routeSet = static_cast<size_t>(mode.routeSet.value_or(0));
  const engine::ObjectHandle routes = mode.routeSet && gc->modeMapRoutes.size() > routeSet
                                          ? gc->modeMapRoutes[routeSet]
                                          : engine::ObjectHandle();
  auto* route = routes ? routes->getComponent<engine::MinimapRoute>() : nullptr;
  setActive(endingPoint, true);
  if (isStart) {
    ++gc->parkCounter;
    setActive(routes, true);
    if (route != nullptr) {
      route->setStartPoint(bus.get());
      route->setDestinationPoint(endingPoint.get());
    }
    gc->ShowAll();
    // Comes after both ends of the route are set, so the new route is what gets calculated.
    if (gc->map) gc->map->calculateAndShow();
    startDriving();
    object().setActive(false);
    setActive(gc->allPickUpPoints, false);
  } else if (isEnd) {
    if (mode.dropHidesRoutes) setActive(routes, false);
    if (route != nullptr) {
      route->setStartPoint(bus.get());
      route->clearDestinationPoint();
    }
    gc->ShowAll();
    // Counting from 0, the first pick-up makes this 1 and its drop changes nothing. The second
    // makes it 2, and its drop resets it, brings back the stop remembered earlier and reports the
    // drop.
    if (gc->parkCounter > 1) {
      gc->parkCounter = 0;
      if (gc->previousParkingSpot) gc->previousParkingSpot->object().setActive(true);
      gc->previousParkingSpot.reset();
      gc->DropComplete();
    }
    setActive(gc->allPickUpPoints, true);
    // Set after the block above, which still needs the older stop. Without an ending point the
    // handle is left empty.
    gc->previousParkingSpot = endingPoint ? endingPoint->getComponent<Parking>() : nullptr;
    startDriving();
    object().setActive(false);
  }
}

// Undoes what triggerEnter did: the bus goes back to physics, then the engine starts, then the
// player gets control.
void Parking::startDriving() {
  setKinematic(bus.get(), false);
  startEngine(bus.get());
  giveBackInput();
}

// Kept apart from startDriving because StopAnimation uses it alone outside free mode, leaving the
// engine and the kinematic state as they are.
void Parking::giveBackInput() {
  if (auto* vehicle = vehicleOf(bus.get())) vehicle->setCanControl(true);
}

}  // namespace game
