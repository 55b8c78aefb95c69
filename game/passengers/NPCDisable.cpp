/*
 * Counts passengers in and out of the bus when they touch a trigger at the end of their path.
 * triggerEnter finds the bus and the level run, switches off the passenger's colliders and hands
 * over to board or alight. Those two mirror each other: they move the bus count, the stop's count
 * and the seat index in opposite directions, so a change to one usually needs its counterpart in
 * the other.
 */
#include "game/passengers/NPCDisable.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Collider.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/passengers/Parking.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
constexpr double kAlightedLinger = 2;
}  // namespace

void NPCDisable::start() {
  if (levelRun()) temp = levelRun()->busController();
}

void NPCDisable::triggerEnter(engine::SceneObject& other) {
  if (!other.compareTag("Passenger")) return;
  if (!temp) start();  // a path shown this frame: contacts come before the start phase
  LevelRun* run = levelRun();
  if (!temp || run == nullptr) return;  // no bus to count into, or the level run has ended
  // Done before counting, so that further contacts of the same passenger cannot count it twice.
  for (auto* collider : other.getComponents<engine::Collider>())
    collider->setEnabled(false);
  if (isOut)
    alight(other, *temp, *run);
  else
    board(other, *temp, *run);
}

void NPCDisable::board(engine::SceneObject& passenger, BusController& bus, LevelRun& gc) {
  ++bus.passengersInTheBus;
  if (Parking* stop = gc.currentStop()) --stop->passengersAtStation;
  gc.numberOfPassengers = bus.passengersInTheBus;
  // Called only after the bus, the stop and the run have their new counts.
  gc.CheckAllPassengerAboard();
  // The count is already raised, so the first passenger (count 1) takes slot 0. Parking later lets
  // passengers off in this slot order.
  const auto slot = static_cast<size_t>(bus.passengersInTheBus - 1);
  if (slot < bus.touristsInBus.size()) bus.touristsInBus[slot] = passenger;
  if (auto* mover = passenger.getComponent<engine::WaypointMover>()) {
    // The mover must let go first, or it could pull the passenger off the seat it is about to be
    // given.
    mover->stop();
    mover->setEnabled(false);
  }
  const auto seat = static_cast<size_t>(bus.seatIndex);
  if (bus.seatIndex >= 0 && seat < bus.touristsSeatPositions.size() &&
      bus.touristsSeatPositions[seat]) {
    passenger.setParent(bus.touristsSeatPositions[seat].get(), false);
    passenger.transform().setLocalPosition({0, 0, 0});
    passenger.transform().setLocalRotation({1, 0, 0, 0});
  } else {
    engine().log().warning("Bus has no seat " + std::to_string(bus.seatIndex) + " for " +
                           passenger.name());
  }
  if (auto* animator = passenger.getComponent<engine::AnimationController>())
    animator->setTrigger("sit");
  // Moves on even when no seat was found, which matches the unconditional decrease in alight.
  ++bus.seatIndex;
}

void NPCDisable::alight(engine::SceneObject& passenger, BusController& bus, LevelRun& gc) {
  --bus.passengersInTheBus;
  --bus.seatIndex;
  if (Parking* stop = gc.currentStop()) ++stop->passengersAtStation;
  gc.numberOfPassengers = bus.passengersInTheBus;
  gc.CheckAllPassengerAboard();
  Wallet::add(fare, "fare");
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  if (gc.passengerCoin && gc.passengerCoinParent) gc.passengerCoin(*gc.passengerCoinParent);
  // Hidden at once and destroyed 2 seconds later. Parking::SkipPassenger relies on the inactive
  // state to pass over those who have already left.
  passenger.setActive(false);
  engine().destroyAfter(passenger, kAlightedLinger);
  // Only the last passenger to leave during a skip brings back the door camera and the open-doors
  // button.
  if (bus.passengersInTheBus == 0 && gc.didSkipPassengerONOFF) {
    setActive(gc.busCamera, false);
    if (BusManager* manager = BusManager::instance.get()) setActive(manager->animCam, true);
    setActive(gc.openDoorsBtn, true);
    setActive(gc.skipBtn, false);
  }
}

}  // namespace game
