// Engine health: wear from collisions, the repair dialogue and the repairs.
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/presentation/SoundManager.h"
#include "game/presentation/TweenManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
// Quietly does nothing without a level run or a bus controller, so both damage and repair code may
// call it freely.
void setEngineFire(bool on) {
  const LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  if (const BusController* busController = gc->busController())
    setActive(busController->flameParticle, on);
}

// Clears the body's speed and spin once. It neither switches the engine off nor makes the bus
// kinematic, so the bus can be driven again afterwards.
void stopBus() {
  const LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  if (auto* body = bodyOf(gc->bus.get())) {
    body->setLinearVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}
}  // namespace

// With the defaults of 100 health and 5 per hit, the 15th hit leaves 25, which is not below a
// quarter. The 16th leaves 20 and opens the dialogue, and so does each later hit. The 20th leaves
// 0 and brings the warning about losing.
void BusManager::DamageBusEngine() {
  engineCurrentHealth -= damagePerHit;
  CalculateEngineHealthFiller(engineMaxHealth, engineCurrentHealth);
  const bool critical =
      static_cast<float>(engineCurrentHealth) < 0.25f * static_cast<float>(engineMaxHealth);
  // Zero is tested first because a health of zero also counts as critical and would otherwise get
  // the milder message.
  if (engineCurrentHealth <= 0)
    openRepairDialogue(
        "Critical Engine State, Repair Engine. You will Lose if Engine is Not Repaired.");
  else if (critical)
    openRepairDialogue("Critical Engine State, Repair Engine.");
  if (critical) setEngineFire(true);
}

void BusManager::openRepairDialogue(const char* message) {
  setText(lowHealthText, message);
  setText(repairCoinTxt, std::to_string(repairCoinAmount));
  setActive(lowHealthPopUp, true);
  stopBus();
}

void BusManager::OpenRepairEngineDialogue() {
  // Exactly half health still counts as healthy: 50 of 100 returns here, 49 goes on.
  if (static_cast<float>(engineCurrentHealth) >= 0.5f * static_cast<float>(engineMaxHealth)) return;
  setActive(lowHealthPopUp, true);
  if (vehicleController) vehicleController->killEngine();
  // CruiseButtonClicked does not test the state itself, so it must be called only while cruise is
  // on.
  if (onCruise) CruiseButtonClicked();
}

void BusManager::PayRepair() {
  if (Wallet::balance() <= repairCoinAmount) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  Wallet::spend(repairCoinAmount, "repair");
  RepairEngine();
}

// The repair is handed over as a callback; nothing is restored by this method itself. Without a
// level run the last argument is null.
void BusManager::RewardedVideoRepairEngine() {
  const LevelRun* gc = levelRun();
  offerRewarded(
      this, [this] { RepairEngine(); }, gc != nullptr ? gc->failedRewardedAD : nullptr);
}

// Shared end of the coin and rewarded-video paths. It takes no payment, so callers must have
// settled that first.
void BusManager::RepairEngine() {
  if (vehicleController) vehicleController->startEngine();
  restoreEngineHealth();
  setActive(lowHealthPopUp, false);
  if (const LevelRun* gc = levelRun()) setActive(gc->busCanvas, true);
}

void BusManager::restoreEngineHealth() {
  engineCurrentHealth = engineMaxHealth;
  CalculateEngineHealthFiller(engineMaxHealth, engineCurrentHealth);
  if (engineHealthFiller && engineHealthFiller->object().parent() != nullptr) {
    engine::SceneObject& bar = *engineHealthFiller->object().parent();
    if (auto* attention = bar.getComponent<TweenManager>()) attention->setEnabled(false);
    // Running tweens on the bar are killed before the new one starts. In the other order the kill
    // would also stop the half-second return to normal scale, as both target the same transform.
    engine().service<engine::Tweens>().kill(&bar.transform());
    engine::tweenScale(bar.transform(), 1.0f, 0.5f);
  }
  setEngineFire(false);
}

void BusManager::CloseRepairEnginePanel() {
  setActive(lowHealthPopUp, false);
  if (vehicleController) vehicleController->startEngine();
  // Closing the dialogue with health left just lets the bus drive on; at zero or below, refusing
  // the repair loses the level.
  if (engineCurrentHealth > 0) return;
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  setText(gc->failTxt, "Bus Engine got Destroyed");
  gc->LevelFail();
}

void BusManager::CalculateEngineHealthFiller(int maxHealth, int currentHealth) {
  // The test on maxHealth keeps the division from running on zero. The casts keep the fraction: 45
  // of 100 fills 0.45, where integer division would give 0.
  if (engineHealthFiller && maxHealth > 0)
    engineHealthFiller->setFillAmount(static_cast<float>(currentHealth) /
                                      static_cast<float>(maxHealth));
}

}  // namespace game
