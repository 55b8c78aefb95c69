#include "game/bus/StationController.h"

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/level/BusParts.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/level/SceneHelpers.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/state/GameConstants.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
constexpr float kParkSeconds = 2.5f;
constexpr float kServiceSeconds = 10;
constexpr float kRefuelSeconds = 6;
constexpr float kDonePopupSeconds = 2;
constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
constexpr engine::Color kGreen{0, 1, 0, 1};

void stopBody(const engine::SceneObject* bus) {
  if (auto* body = bodyOf(bus)) {
    body->setLinearVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}

void setBusHud(bool on) {
  if (const GameplayController* gc = GameplayController::instance.get())
    setActive(gc->busCanvas, on);
}

// Free drive and city tour have no station legs: a service there is only a service.
bool freeMode() {
  const int mode = engine::settings().getInt(GameConstants::currentMode, 0);
  return mode == 2 || mode == 5;
}

const char* missingCoinsText(StationType type) {
  switch (type) {
    case StationType::wash:
      return "Not Enough Coins to Wash Bus";
    case StationType::repair:
      return "Not Enough Coins to Repair Bus";
    case StationType::fuelPump:
      break;
  }
  return "Not Enough Coins to Refuel Bus";
}

const char* serviceText(StationType type) {
  switch (type) {
    case StationType::wash:
      return "Wash Bus";
    case StationType::repair:
      return "Repair Bus";
    case StationType::fuelPump:
      break;
  }
  return "ReFuel Bus";
}

const char* serviceReason(StationType type) {
  switch (type) {
    case StationType::wash:
      return "wash";
    case StationType::repair:
      return "station repair";
    case StationType::fuelPump:
      break;
  }
  return "refuel";
}
}  // namespace

void StationController::start() {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  if (gc->minimap)
    if (auto* item = object().getComponentInChildren<engine::MinimapItem>(true))
      gc->minimap->highlight(*item);
  switch (stationType) {
    case StationType::wash:
      gc->washStation = &object();
      break;
    case StationType::repair:
      gc->repairStation = &object();
      break;
    case StationType::fuelPump:
      gc->fuelStation = &object();
      break;
  }
  myAudioSource = object().getComponent<engine::AudioSource>();
  bus = gc->bus;
  point = &object();
  payPopUp = gc->payPopUp;
  payBtn = gc->payBtn;
  descriptionTxt = gc->descriptionTxt;
  priceTxt = gc->priceTxt;
  // The popup is shared: it shows the price of the station that started last.
  setText(priceTxt, std::to_string(price));
}

void StationController::triggerEnter(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  parkBus();
  wireButtons();
  setActive(payPopUp, true);
  setBusHud(false);
  stopBody(bus.get());
  killEngine(bus.get());
  if (BusManager* busManager = BusManager::instance.get();
      busManager != nullptr && busManager->onCruise)
    busManager->CruiseButtonClicked();
  offerService();
}

void StationController::parkBus() {
  if (BusManager* busManager = BusManager::instance.get())
    if (busManager->reverseSound && busManager->reverseSound->playing())
      busManager->reverseSound->stop();
  if (bus) {
    engine::Transform& t = bus->transform();
    const engine::Vec3 bay = transform().position();
    engine::tweenMove(t, {bay.x, t.position().y, bay.z}, kParkSeconds);
    const engine::ObjectHandle parked = bus;
    engine::tweenRotate(t, transform().eulerAngles(), kParkSeconds).onComplete([parked] {
      stopBody(parked.get());
    });
  }
  setActive(pointIndicator, false);
  if (auto* bay = object().getComponent<engine::Collider>()) bay->setEnabled(false);
}

void StationController::offerService() {
  const bool affordable = Wallet::balance() >= price;
  if (payBtn) payBtn->interactable = affordable;
  if (priceTxt) priceTxt->color = affordable ? kWhite : kRed;
  setText(descriptionTxt, affordable ? serviceText(stationType) : missingCoinsText(stationType));
}

void StationController::wireButtons() {
  const GameplayController* gc = GameplayController::instance.get();
  if (payBtn) payBtn->onClick.subscribe(*this, [this] { PayButtonClicked(); });
  if (gc == nullptr) return;
  if (gc->stationWatchVideoBtn)
    gc->stationWatchVideoBtn->onClick.subscribe(*this, [this] { WatchVideo(); });
  if (gc->stationcloseBtn) gc->stationcloseBtn->onClick.subscribe(*this, [this] { ClosePopUP(); });
}

void StationController::RemoveOnClickEvents() {
  if (payBtn) payBtn->onClick.unsubscribeOwner(this);
  const GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  if (gc->stationWatchVideoBtn) gc->stationWatchVideoBtn->onClick.unsubscribeOwner(this);
  if (gc->stationcloseBtn) gc->stationcloseBtn->onClick.unsubscribeOwner(this);
}

void StationController::PayButtonClicked() {
  Wallet::spend(price, serviceReason(stationType));
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  RepairAndWashAndRefuel();
}

void StationController::WatchVideo() {
  const GameplayController* gc = GameplayController::instance.get();
  offerRewarded(
      this, [this] { RepairAndWashAndRefuel(); }, gc != nullptr ? gc->failedRewardedAD : nullptr);
}

void StationController::ClosePopUP() {
  setActive(payPopUp, false);
  setBusHud(true);
  startEngine(bus.get());
  RemoveOnClickEvents();
}

void StationController::RepairAndWashAndRefuel() {
  setWorking(true);
  stopBody(bus.get());
  killEngine(bus.get());
  const GameplayController* gc = GameplayController::instance.get();
  switch (stationType) {
    case StationType::wash:
      playParticles(true);
      if (gc != nullptr && gc->stationFiller) gc->stationFiller->sprite = gc->washSprite;
      WashBus();
      fillStationBar();
      break;
    case StationType::repair:
      playParticles(true);
      if (gc != nullptr && gc->stationFiller) gc->stationFiller->sprite = gc->repairSprite;
      RepairBus();
      fillStationBar();
      break;
    case StationType::fuelPump:
      RefuelBus();
      break;
  }
  setActive(payPopUp, false);
}

void StationController::fillStationBar() {
  const GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr) return;
  setActive(gc->stationFillerGO, true);
  if (!gc->stationFiller) return;
  gc->stationFiller->setFillAmount(0);
  // A progress bar: it fills evenly with the time served.
  engine::tweenFill(*gc->stationFiller, 1, kServiceSeconds).setEase(engine::Ease::Linear);
}

void StationController::WashBus() {
  if (myAudioSource) myAudioSource->play();
  startSequence(WashRoutine());
}

void StationController::RepairBus() {
  if (myAudioSource) myAudioSource->play();
  // The engine is whole as soon as the repair starts; the 10 s are the show of it.
  if (BusManager* busManager = BusManager::instance.get()) busManager->restoreEngineHealth();
  startSequence(RepairRoutine());
}

void StationController::RefuelBus() {
  const GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || !gc->fuelFiller) return;
  setParentActive(gc->fuelFiller, true);
  gc->fuelFiller->setFillAmount(0);
  const engine::Handle<StationController> self = this;
  engine::tweenFill(*gc->fuelFiller, 1, kRefuelSeconds)
      .setEase(engine::Ease::Linear)
      .onComplete([self] {
        if (!self) return;
        if (!freeMode() && LevelController::instance && LevelController::instance->lowFuel)
          self->advanceLevel();
        const GameplayController* controller = GameplayController::instance.get();
        if (controller != nullptr) setParentActive(controller->fuelFiller, false);
        if (auto* tank = vehicleOf(self->bus.get()))
          tank->setFuelTank(tank->settings().fuelCapacity);
        self->finishService("Refuel Completed");
      });
}

engine::Sequence StationController::WashRoutine() {
  co_await engine::waitSeconds(kServiceSeconds);
  StopWash();
}

engine::Sequence StationController::RepairRoutine() {
  co_await engine::waitSeconds(kServiceSeconds);
  StopRepair();
}

void StationController::StopWash() {
  setWorking(false);
  playParticles(false);
  if (myAudioSource) myAudioSource->stop();
  if (const GameplayController* gc = GameplayController::instance.get())
    setActive(gc->stationFillerGO, false);
  finishService("Wash Completed");
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  const LevelController* level = LevelController::instance.get();
  if (!freeMode() && level != nullptr && level->IsWashLevel) advanceLevel();
}

void StationController::StopRepair() {
  setWorking(false);
  playParticles(false);
  if (myAudioSource) myAudioSource->stop();
  if (const GameplayController* gc = GameplayController::instance.get())
    setActive(gc->stationFillerGO, false);
  finishService("Repair Completed");
  const LevelController* level = LevelController::instance.get();
  if (!freeMode() && level != nullptr && level->IsRepairLevel) advanceLevel();
}

void StationController::finishService(const char* message) {
  if (const GameplayController* gc = GameplayController::instance.get()) {
    if (gc->positivePopupText) {
      gc->positivePopupText->text = message;
      gc->positivePopupText->color = kGreen;
    }
    setActive(gc->positivePopup, true);
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  startSequence(disablePopup(kDonePopupSeconds));
  setBusHud(true);
  startEngine(bus.get());
  RemoveOnClickEvents();
}

void StationController::advanceLevel() const {
  LevelController* level = LevelController::instance.get();
  // Only the leg that leads here moves on: a service on a detour during another leg would
  // otherwise skip that leg.
  if (level == nullptr || level->innerLevelIndex != level->stationInnerLevelIndex) return;
  level->advanceLeg();
  setActive(level->waypoints, false);
}

engine::Sequence StationController::disablePopup(float delay) {
  co_await engine::waitSeconds(delay);
  if (const GameplayController* gc = GameplayController::instance.get())
    setActive(gc->positivePopup, false);
  const LevelController* level = LevelController::instance.get();
  if (level != nullptr && (level->IsWashLevel || level->IsRepairLevel)) {
    retired_ = true;
    object().setActive(false);
  }
}

void StationController::playParticles(bool on) const {
  for (const auto& holder : particles) {
    if (!holder) continue;
    if (auto* effect = holder->getComponent<engine::ParticleEffect>()) {
      if (on)
        effect->play();
      else
        effect->stop();
    }
  }
}

void StationController::setWorking(bool on) const {
  if (worker) worker->setBool("work", on);
}

}  // namespace game
