// The in-level loop of the gameplay screen (timer, weather, voice-over clock) and the HUD's
// buttons: refuel panel, pause, restart, home, next, and the advertisement requests.
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/UiTweens.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/BusParts.h"
#include "game/shared/SceneHelpers.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {

namespace {}  // namespace

// Nothing in the loop runs until a level is awake, since both the countdown and the weather read
// their settings from it. The countdown stops once levelCompleted is set, while the weather and
// voice-over clocks keep counting.
void GameplayController::step() {
  LevelController* level = LevelController::instance.get();
  if (level == nullptr) return;
  if (!levelCompleted && level->timeLimit) levelTimer(*level);
  const float dt = engine().clock().deltaTime();
  weatherTimer += dt;
  randomVoiceoverTimer += dt;
  weatherCycle(*level);
}

// The tick that takes totalTime below zero still updates the label, and the outcome is decided on
// the following tick. With 0.01 s left and a frame of 0.02 s, the label shows "0 : 00" at -0.01,
// then the next call ends the level.
void GameplayController::levelTimer(LevelController& level) {
  if (level.totalTime >= 0) {
    level.totalTime -= engine().clock().deltaTime();
    setText(level.timeText, ToMinuteSeconds(level.totalTime));
  } else if (level.coinCollection) {
    LevelComplete();  // the player keeps the coins gathered in the time given
  } else {
    setText(failTxt, "Time Ran Out");
    LevelFail();
  }
}

// Both limits are measured from the same start of weatherTimer, so the effect lasts for the
// difference between them. With weatherDelay 10 and weatherStayDelay 30, it is dry for 10 s, the
// effect runs for 20 s, then the timer restarts from zero. weatherSounding_ makes the switch-on
// happen once per cycle instead of on each frame in that window.
void GameplayController::weatherCycle(const LevelController& level) {
  if (level.weatherAlwaysOn) return;  // set up at start and never switched off
  const bool hasWeather = level.wind || level.rain;
  if (weatherTimer >= weatherDelay && weatherTimer < weatherStayDelay) {
    if (hasWeather && !weatherSounding_) {
      setWeather(level, true);
      weatherSounding_ = true;
    }
  } else if (weatherTimer >= weatherStayDelay) {
    if (hasWeather) setWeather(level, false);
    weatherSounding_ = false;
    weatherTimer = 0;
  }
}

// Each weather object holds the wind effect as child 0 and the rain effect as child 1, and that
// order must be kept in the scene. Wind wins when a level has both. Objects with too few children
// are skipped.
void GameplayController::setWeather(const LevelController& level, bool on) {
  const size_t effect = level.wind ? 0 : 1;
  for (const auto& w : weather)
    if (w && w->childCount() > effect) w->child(effect).setActive(on);
  SoundManager* sound = SoundManager::instance.get();
  if (sound == nullptr) return;
  if (on)
    sound->playWeather(level.wind ? sound->wind : sound->rain);
  else
    sound->stopWeather();
}

// Both parts are cut down to whole numbers, and seconds below ten get a leading zero: 65.4 gives 1
// minute and 5 seconds, shown as "1 : 05".
std::string GameplayController::ToMinuteSeconds(float time) {
  const int minutes = static_cast<int>(time / 60);
  const int seconds = static_cast<int>(std::fmod(time, 60.0f));
  return std::to_string(minutes) + (seconds < 10 ? " : 0" : " : ") + std::to_string(seconds);
}

void GameplayController::CoinsUpdate() {
  setText(cashText, std::to_string(Wallet::balance()));
}

// A balance equal to the price is enough. When the player can't pay, the method returns before
// anything changes, so the panel stays open for the other choices.
void GameplayController::Refuel() {
  if (Wallet::balance() < fuelPrice) return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  Wallet::spend(fuelPrice, "fuel");
  AddFuelToTank();
  setActive(fuelPopUp, false);
}

// Shared by the paid refill and the rewarded one, so it handles neither price nor wallet. The
// engine is started after the fuel is added, and the panel closes even when the bus has no vehicle
// component.
void GameplayController::AddFuelToTank() {
  if (auto* tank = vehicle()) {
    tank->setFuelTank(tank->fuelTank() + fuelBought);
    tank->startEngine();
  }
  setActive(fuelPopUp, false);
}

// The fuel is granted only inside the callback handed to offerRewarded, and the wallet is not
// charged on this path.
void GameplayController::WatchVideoFuel() {
  ButtonClicked();
  offerRewarded(
      this, [this] { AddFuelToTank(); }, failedRewardedAD);
}

// Turning the refill down ends the level, with the reason written before the fail screen is
// requested.
void GameplayController::CloseRefuelPopup() {
  setActive(fuelPopUp, false);
  setText(failTxt, "No Fuel");
  LevelFail();
}

// The part of pausing shared by the pause button and by focus loss. It stops game time, so
// whatever leaves the panel must set the time scale back: Resume does so directly, and a reloaded
// gameplay scene does so in onEnable.
void GameplayController::openPausePanel() {
  setActive(allSounds, false);
  setActive(positivePopup, false);
  setActive(negativePopup, false);
  setActive(busCanvas, false);
  engine().clock().setTimeScale(0);
  setActive(pause, true);
}

void GameplayController::Pause() {
  ButtonClicked();
  openPausePanel();
  ShowInterstitial();
  ShowBigBanner();
  // The small banner makes way for the big one unless both may be shown together. Resume applies
  // the same test before it brings the small one back.
  if (CSUtility* ads = CSUtility::Instance(); ads != nullptr && !ads->DoubleBannerAds)
    ads->hideBanner();
}

// True only while the HUD is up and none of the listed panels covers it. A new panel that
// interrupts driving has to be added to this list, or losing focus would open the pause panel on
// top of it. Without a BusManager the low-health popup counts as closed.
bool GameplayController::beingDriven() const {
  if (levelCompleted || !isActive(busCanvas)) return false;
  for (const auto* panel :
       {&pause, &objective, &loading, &fail, &win, &gift, &complete, &modeUnlockPopup,
        &failedRewardedAD, &Challan, &Toll, &licenseExpired, &licenseReward, &fuelPopUp, &payPopUp,
        &refreshmentPopUp, &stationFillerGO})
    if (isActive(*panel)) return false;
  const BusManager* manager = BusManager::instance.get();
  return manager == nullptr || !isActive(manager->lowHealthPopUp);
}

// Returns whether it opened the pause panel. If another panel is already up, the clock and the
// sounds are left as that panel set them. Unlike Pause, it plays no click and requests no
// advertisement.
bool GameplayController::pauseForFocusLoss() {
  if (!beingDriven()) return false;
  openPausePanel();
  return true;
}

// Undoes Pause: sounds, HUD and clock come back and the big banner goes. The positive and negative
// popups that pausing closed are not reopened.
void GameplayController::Resume() {
  ButtonClicked();
  setActive(allSounds, true);
  CSUtility* ads = CSUtility::Instance();
  if (ads != nullptr && !ads->DoubleBannerAds) ShowBanner();
  if (ads != nullptr) ads->hideBigBanner();
  setActive(busCanvas, true);
  engine().clock().setTimeScale(1);
  setActive(pause, false);
}

// Called before a restart, before the next level and at the set-up of each leg, so that a pedal
// held at that moment does not keep acting on the bus afterwards.
void GameplayController::releaseDrivingInputs() {
  for (const auto& pedal : {Gas, Break})
    if (pedal) pedal->release();
  if (auto* v = vehicle()) v->releaseInputs();
}

void GameplayController::Restart() {
  ButtonClicked();
  releaseDrivingInputs();
  logLevelEvent(modeInfo(currentMode).events.restart);
  setActive(loading, true);
  loadScene(kGameplaySceneNumber);
  if (CSUtility* ads = CSUtility::Instance()) ads->hideBigBanner();
}

void GameplayController::Home() {
  ButtonClicked();
  setActive(loading, true);
  loadScene(kMenuSceneNumber);
}

// Progress is stored before the license check, so a player stopped by the license panel keeps the
// level just unlocked. The member currentLevel is not changed here; it still means the level just
// finished, counted from zero.
void GameplayController::Next() {
  ButtonClicked();
  releaseDrivingInputs();
  engine::SettingsStore& store = engine::settings();
  const ModeInfo& mode = modeInfo(currentMode);
  if (mode.next) {
    // Past advancesUpTo the stored level stays as it is. The player then goes to the menu if
    // homePastIt is set, and otherwise falls through to the license check and the reload.
    if (currentLevel <= mode.next->advancesUpTo) {
      store.setInt(GameConstants::currentLevel, currentLevel + 1);
    } else if (mode.next->homePastIt) {
      setActive(loading, true);
      loadScene(kMenuSceneNumber);
      return;
    }
  }
  if (mode.asksForLicense) {
    // The license grade asked for after levels 3, 6 and 9.
    const int required = currentLevel == 2 ? 1 : currentLevel == 5 ? 2 : currentLevel == 8 ? 3 : 0;
    // After level 6, currentLevel is 5 and grade 2 is required. A stored status of 1 opens the
    // license panel and no scene is loaded.
    if (required > 0 && store.getInt("LicenseStatus", 0) < required) {
      if (CSUtility* ads = CSUtility::Instance()) ads->hideBigBanner();
      setActive(licenseExpired, true);
      return;
    }
  }
  setActive(loading, true);
  loadScene(kGameplaySceneNumber);
}

void GameplayController::HideAll() {
  setActive(positivePopup, false);
  setActive(negativePopup, false);
  setActive(Path, false);
  setActive(bus, false);
  setActive(busCamera, false);
  setActive(busCanvas, false);
}

void GameplayController::ShowAll() {
  setActive(bus, true);
  setActive(busCamera, true);
  setActive(busCanvas, true);
}

void GameplayController::ShowBanner() {
  if (CSUtility* ads = CSUtility::Instance())
    ads->ShowBanner(CSUtility::AdSize::Banner(), CSUtility::AdPosition::Top);
}

void GameplayController::ShowBigBanner() {
  if (CSUtility* ads = CSUtility::Instance())
    ads->showBigBanner(CSUtility::AdPosition::BottomRight);
}

void GameplayController::ShowInterstitial() {
  if (CSUtility* ads = CSUtility::Instance()) ads->ShowInterestitial(nullptr);
}

// Fades the image out to transparent, then switches it off and restores full alpha so the next
// fade starts opaque again. The delayed step holds a handle and checks it, because the image may
// be gone by then.
void GameplayController::DOFade(float duration) {
  if (!fadeImage) return;
  fadeImage->object().setActive(true);
  engine::tweenAlpha(*fadeImage, 0, duration);
  const engine::Handle<engine::Image> image = fadeImage;
  afterRealSeconds(*this, duration, [image] {
    if (!image) return;
    image->object().setActive(false);
    image->setAlpha(1);
  });
}

// Turns damage off for each bus in the list that has a vehicle. The log line is written for each
// index, including entries without one.
void GameplayController::Muramat() {
  for (size_t i = 0; i < buses.size(); ++i) {
    if (auto* v = vehicleOf(buses[i].get())) v->setDamageEnabled(false);
    engine().log().info("Muramat done " + std::to_string(i));
  }
}

// An empty event name means the mode reports nothing for that moment. Free-roaming modes have no
// level to report; the others send the number the player sees, so index 4 is logged as "5".
void GameplayController::logLevelEvent(const std::string& event) {
  CSUtility* ads = CSUtility::Instance();
  if (ads == nullptr || event.empty()) return;
  if (modeInfo(currentMode).freeRoaming)
    ads->logSimpleEvent(event);
  else
    ads->logParameterizedEvent(event, "LevelNo", std::to_string(currentLevel + 1));
}

void GameplayController::loadScene(int number) {
  engine().scenes().load(number);
}

engine::VehicleController* GameplayController::vehicle() const {
  return vehicleOf(bus.get());
}

BusController* GameplayController::busController() const {
  return bus ? bus->getComponent<BusController>() : nullptr;
}

// Reads as false while no level is running.
bool GameplayController::brakesFailed() const {
  return LevelController::instance && LevelController::instance->brakesFail;
}

}  // namespace game
