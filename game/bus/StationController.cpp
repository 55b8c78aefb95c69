/*
 * Runs a station visit from parking to release. Entering the trigger parks the bus, subscribes
 * this station to the shared popup buttons and shuts the engine off; the player then pays, watches
 * a video or closes the popup. Paying and the video both lead to RepairAndWashAndRefuel, which
 * branches by station type: wash and repair end after a timed sequence, refuelling ends when its
 * bar is full. All three end in finishService, which gives back the HUD and engine and drops the
 * button handlers. The popup, buttons and bars belong to the level run and are shared between
 * stations, so handlers must not outlive a visit.
 */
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
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
constexpr float kParkSeconds = 2.5f;
// Sets both the length of the wash and repair sequences and the fill time of their bar, so the two
// end together.
constexpr float kServiceSeconds = 10;
// Refuelling has no sequence of its own: the completion of this tween ends the service.
constexpr float kRefuelSeconds = 6;
constexpr float kDonePopupSeconds = 2;

// Both velocities are cleared, since a body stopped only in its movement would go on spinning.
void stopBody(const engine::SceneObject* bus) {
  if (auto* body = bodyOf(bus)) {
    body->setLinearVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
  }
}

void setBusHud(bool on) {
  if (const LevelRun* gc = levelRun()) setActive(gc->busCanvas, on);
}

// Free-roaming modes (free drive, city tour) have no station legs: a service there is only a
// service.
bool freeMode() {
  // Mode 0 is taken when no mode has been stored.
  return modeInfo(engine::settings().getInt(GameConstants::currentMode, 0)).freeRoaming;
}

// The fuel pump case leaves the switch for the last return, which also answers a value outside the
// enum. With no default label, a compiler that warns about switches can still point out a newly
// added type.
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

// Needs the level run to exist already: without it the station registers nowhere and gets no bus
// or popup widgets.
void StationController::start() {
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  if (gc->minimap)
    if (auto* item = object().getComponentInChildren<engine::MinimapItem>(true))
      gc->minimap->highlight(*item);
  // There is one slot per type, so of two stations of the same type the one that starts last holds
  // it.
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
  // Parking switches off the bay's collider, so the bus standing on it does not trigger a second
  // visit.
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
    // Only x and z come from the bay; the bus keeps its own height. A bus at y 1.2 sent to a bay
    // at (10, 0, 5) ends at (10, 1.2, 5), rather than sinking to the bay's origin.
    engine::tweenMove(t, {bay.x, t.position().y, bay.z}, kParkSeconds);
    const engine::ObjectHandle parked = bus;
    // The move and the turn last the same 2.5 s, so the end of the turn serves for both. The body
    // is stopped again there to clear any speed picked up on the way, through a handle because the
    // bus may be gone by then.
    engine::tweenRotate(t, transform().eulerAngles(), kParkSeconds).onComplete([parked] {
      stopBody(parked.get());
    });
  }
  setActive(pointIndicator, false);
  // Stays off after the visit, even if the popup is just closed; StationDoorHandler's armBay
  // switches it on again.
  if (auto* bay = object().getComponent<engine::Collider>()) bay->setEnabled(false);
}

// A balance equal to the price is enough: at a price of 100, 100 coins enable the button and 99
// turn the price red. Both outcomes write the button, colour and text, because the shared widgets
// still show what an earlier visit left. The video button is not affected.
void StationController::offerService() {
  const bool affordable = Wallet::balance() >= price;
  if (payBtn) payBtn->interactable = affordable;
  if (priceTxt) priceTxt->color = affordable ? engine::kWhite : engine::kRed;
  setText(descriptionTxt, affordable ? serviceText(stationType) : missingCoinsText(stationType));
}

// Each handler is registered with this station as owner, which is how RemoveOnClickEvents finds it
// again. Subscribing on entry rather than in start keeps one click from serving every station in
// the level.
void StationController::wireButtons() {
  const LevelRun* gc = levelRun();
  if (payBtn) payBtn->onClick.subscribe(*this, [this] { PayButtonClicked(); });
  if (gc == nullptr) return;
  if (gc->stationWatchVideoBtn)
    gc->stationWatchVideoBtn->onClick.subscribe(*this, [this] { WatchVideo(); });
  if (gc->stationcloseBtn) gc->stationcloseBtn->onClick.subscribe(*this, [this] { ClosePopUP(); });
}

// Must cover the same three buttons as wireButtons; a handler left behind would run again beside
// the one added on the next visit.
void StationController::RemoveOnClickEvents() {
  if (payBtn) payBtn->onClick.unsubscribeOwner(this);
  const LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  if (gc->stationWatchVideoBtn) gc->stationWatchVideoBtn->onClick.unsubscribeOwner(this);
  if (gc->stationcloseBtn) gc->stationcloseBtn->onClick.unsubscribeOwner(this);
}

// Relies on offerService, which left the button clickable only if the balance covered the price on
// entry.
void StationController::PayButtonClicked() {
  Wallet::spend(price, serviceReason(stationType));
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  RepairAndWashAndRefuel();
}

// No coins are taken here: the service itself is the reward callback. The panel for a failed video
// is passed along when there is a level run.
void StationController::WatchVideo() {
  const LevelRun* gc = levelRun();
  offerRewarded(
      this, [this] { RepairAndWashAndRefuel(); }, gc != nullptr ? gc->failedRewardedAD : nullptr);
}

// Declining gives back what triggerEnter took: the HUD, the engine and the button handlers. No
// level progress is made.
void StationController::ClosePopUP() {
  setActive(payPopUp, false);
  setBusHud(true);
  startEngine(bus.get());
  RemoveOnClickEvents();
}

void StationController::RepairAndWashAndRefuel() {
  setWorking(true);
  // The payment or the end of the video can come long after the entry, so the bus is brought to
  // rest again before the service.
  stopBody(bus.get());
  killEngine(bus.get());
  const LevelRun* gc = levelRun();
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
    // The pump has neither particles nor the shared station bar; RefuelBus fills the fuel gauge
    // instead.
    case StationType::fuelPump:
      RefuelBus();
      break;
  }
  setActive(payPopUp, false);
}

void StationController::fillStationBar() {
  const LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  setActive(gc->stationFillerGO, true);
  if (!gc->stationFiller) return;
  // The bar is shared and may still be full from an earlier service, so it starts from 0. After 4
  // of the 10 s it stands at 0.4.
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
  const LevelRun* gc = levelRun();
  if (gc == nullptr || !gc->fuelFiller) return;
  setParentActive(gc->fuelFiller, true);
  gc->fuelFiller->setFillAmount(0);
  // The tween ends 6 s later, so its callback holds a handle to the station and fetches the level
  // run anew instead of keeping pointers that may have gone stale.
  const engine::Handle<StationController> self = this;
  engine::tweenFill(*gc->fuelFiller, 1, kRefuelSeconds)
      .setEase(engine::Ease::Linear)
      .onComplete([self] {
        if (!self) return;
        // Refuelling moves the level on only if that level is marked `lowFuel`; in other levels
        // and in free modes it just fills the tank.
        if (!freeMode() && runningLevel() && runningLevel()->lowFuel) self->advanceLevel();
        const LevelRun* controller = levelRun();
        if (controller != nullptr) setParentActive(controller->fuelFiller, false);
        // The tank is set to its full capacity, whatever was left in it, and only once the bar is
        // complete.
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
  if (const LevelRun* gc = levelRun()) setActive(gc->stationFillerGO, false);
  finishService("Wash Completed");
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  // The level must be a wash level before advanceLevel is asked, which then checks the leg as
  // well.
  const LevelModel* level = runningLevel();
  if (!freeMode() && level != nullptr && level->IsWashLevel) advanceLevel();
}

void StationController::StopRepair() {
  setWorking(false);
  playParticles(false);
  if (myAudioSource) myAudioSource->stop();
  if (const LevelRun* gc = levelRun()) setActive(gc->stationFillerGO, false);
  finishService("Repair Completed");
  const LevelModel* level = runningLevel();
  if (!freeMode() && level != nullptr && level->IsRepairLevel) advanceLevel();
}

void StationController::finishService(const char* message) {
  if (const LevelRun* gc = levelRun()) {
    if (gc->positivePopupText) {
      gc->positivePopupText->text = message;
      gc->positivePopupText->color = engine::kGreen;
    }
    setActive(gc->positivePopup, true);
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  // The sequence is started, not awaited, so the HUD and engine come back at once while the
  // message stays for 2 s.
  startSequence(disablePopup(kDonePopupSeconds));
  setBusHud(true);
  startEngine(bus.get());
  RemoveOnClickEvents();
}

void StationController::advanceLevel() const {
  // With `stationInnerLevelIndex` at 2, a service during leg 1 changes nothing, while one during
  // leg 2 starts the next leg and hides the waypoints.
  LevelModel* level = runningLevel();
  // Only the leg that leads here moves on: a service on a detour during another leg would
  // otherwise skip that leg.
  if (level == nullptr || level->innerLevelIndex != level->stationInnerLevelIndex) return;
  level->advanceLeg();
  setActive(level->waypoints, false);
}

engine::Sequence StationController::disablePopup(float delay) {
  co_await engine::waitSeconds(delay);
  if (const LevelRun* gc = levelRun()) setActive(gc->positivePopup, false);
  const LevelModel* level = runningLevel();
  if (level != nullptr && (level->IsWashLevel || level->IsRepairLevel)) {
    // Marked as well as hidden, because armBay would otherwise activate the bay again when the bus
    // leaves the yard. This waits for the popup delay, so the message is cleared before the
    // station switches itself off.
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
