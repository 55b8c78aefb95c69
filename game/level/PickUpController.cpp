/*
 * Gives the player bus a pickup's reward when it enters the trigger volume. The entrant is
 * resolved to a bus controller, feedback plays, and then the tank or the wallet is topped up with
 * its own sound and particle. Last, the pickup hides itself and schedules its return. An entrant
 * without a player bus leaves the pickup as it was.
 */
#include "game/level/PickUpController.h"

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/Collider.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/BusParts.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Wallet.h"

namespace game {

namespace {

constexpr const char* kBackCall = "PickUpBack";

// The bus controller of the object that entered, or of its parent.
BusController* busControllerOf(engine::SceneObject& other) {
  if (auto* c = other.getComponent<BusController>()) return c;
  return other.parent() != nullptr ? other.parent()->getComponent<BusController>() : nullptr;
}

// While a voice-over speaks, a pickup sparkles on the bus instead of talking over it.
void feedback(engine::Engine& e, BusController& bus) {
  const SoundManager* sound = SoundManager::instance.get();
  if (sound == nullptr || !sound->voiceover || !sound->voiceover->playing()) {
    bus.PlayVoiceOver(1);
    return;
  }
  const BusManager* manager = BusManager::instance.get();
  if (manager == nullptr || manager->pickUPEffects.empty()) return;
  // One sparkle at a time: while an effect still emits, a further pickup adds none.
  for (const auto& fx : manager->pickUPEffects)
    if (fx && fx->emitting()) return;
  const auto& chosen = manager->pickUPEffects[static_cast<size_t>(
      e.random().range(0, static_cast<int>(manager->pickUPEffects.size())))];
  if (chosen) chosen->play();
}

}  // namespace

void PickUpController::triggerEnter(engine::SceneObject& other) {
  BusController* bus = busControllerOf(other);
  // The tag is read from the bus object, not from the entrant, so a child collider of the bus
  // needs no tag of its own.
  if (bus == nullptr || bus->object().tag() != "Player") return;
  feedback(engine(), *bus);
  SoundManager* sound = SoundManager::instance.get();
  if (pickupType == kFuel) {
    // No cap at the tank's capacity: a can on a full tank overfills it.
    if (auto* tank = vehicleOf(&bus->object()))
      tank->setFuelTank(tank->fuelTank() + static_cast<float>(fuelAmount));
    if (sound != nullptr) sound->FuelSound();
    setActive(fuelParticle, true);
  } else if (pickupType == kCoins) {
    Wallet::add(coinAmount, "coin pickup");
    if (sound != nullptr) sound->CoinsSound();
    setActive(coinParticle, true);
    // Read after the add, so the label shows the new balance.
    setText(coinText, std::to_string(Wallet::balance()));
  }
  show(false);
  callLater(kBackCall, kBackAfterSeconds, [this] { show(true); });
}

void PickUpController::show(bool on) {
  // Only the collider and the first child are switched. With the collider off the hidden pickup
  // cannot be collected again before it returns.
  if (auto* volume = object().getComponent<engine::Collider>()) volume->setEnabled(on);
  if (object().childCount() > 0) object().child(0).setActive(on);
}

}  // namespace game
