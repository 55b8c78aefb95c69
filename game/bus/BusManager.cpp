/*
 * Drives the bus's HUD controls: engine start, cruise control, radio, horn and control scheme. The
 * first manager to wake claims `instance`, and `start` then takes the vehicle controller from the
 * level run for the button handlers to use. Cruise control works through the controller's maximum
 * speed: engaging it or stepping the speed writes `cruiseMaxSpeed` there, and switching it off
 * puts the normal limit back. Sounds go through SoundManager, and handlers skip whatever handle is
 * not set.
 */
#include "game/bus/BusManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/shared/BusParts.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"

namespace game {

engine::Handle<BusManager> BusManager::instance;

namespace {
// `instance` is static and so not tied to one scene's lifetime; this registers the code that
// clears it.
const engine::StaticReset busManagerReset{[] { BusManager::instance.reset(); }};

constexpr float kTopSpeed = 80;       // km/h: the limit with cruise control off
constexpr float kCruiseDefault = 50;  // km/h
constexpr float kCruiseStep = 5;      // km/h
constexpr float kCruiseLowest = 5;    // km/h

void setGasInteractable(bool on) {
  const LevelRun* gc = levelRun();
  if (gc == nullptr || !gc->Gas) return;
  if (auto* button = gc->Gas->object().getComponent<engine::Button>()) button->interactable = on;
}
}  // namespace

void BusManager::wake() {
  // A second manager destroys its own object and leaves `instance` on the first. The flag makes
  // `start` return early should it still run on the duplicate.
  if (instance && instance.get() != this) {
    duplicate_ = true;
    object().destroy();
    return;
  }
  instance = this;
}

void BusManager::start() {
  if (duplicate_) return;
  if (const LevelRun* gc = levelRun()) vehicleController = vehicleOf(gc->bus.get());
  // Health is filled before the bar is drawn from it, so a level opens with a full bar whatever
  // value was configured.
  engineCurrentHealth = engineMaxHealth;
  if (!isSeatBeltOn) pulseSeatBeltButton();
  CalculateEngineHealthFiller(engineMaxHealth, engineCurrentHealth);
}

void BusManager::StartEngine() {
  if (CSUtility* ads = CSUtility::Instance()) ads->hideBigBanner();
  if (SoundManager* sound = SoundManager::instance.get()) sound->BusSound(sound->engineStart);
  const LevelRun* gc = levelRun();
  if (vehicleController) {
    vehicleController->setFuelInput(1);
    vehicleController->startEngine();
  }
  // Physics must move the bus again before it can drive; a kinematic body ignores the forces of
  // the engine.
  if (gc != nullptr) setKinematic(gc->bus.get(), false);
  setActive(startButton, false);
  if (gc != nullptr) setActive(gc->busCanvas, true);
  const LevelModel* level = runningLevel();
  if (level != nullptr && level->lowFuel && level->lowFuelAlarm) level->lowFuelAlarm->play();
}

void BusManager::StartCruise() {
  if (vehicleController) vehicleController->setMaxSpeed(cruiseMaxSpeed);
  // While cruise holds the speed cap the gas button takes no presses; CruiseButtonClicked gives it
  // back.
  setGasInteractable(false);
  if (const LevelRun* gc = levelRun()) {
    setActive(gc->CruiseOn, true);
    setActive(gc->CruiseOff, false);
  }
  onCruise = true;
}

void BusManager::CruiseButtonClicked() {
  if (vehicleController) vehicleController->setMaxSpeed(kTopSpeed);
  // Cleared before `oncruise` is invoked, so a listener that asks cruiseEngaged() already gets
  // false.
  onCruise = false;
  setGasInteractable(true);
  if (const LevelRun* gc = levelRun()) {
    setActive(gc->CruiseOn, false);
    setActive(gc->CruiseOff, true);
  }
  oncruise.invoke();
  // Runs after the listeners, so they still see the speed that was set; only then does it return
  // to 50.
  EndCruise();
}

void BusManager::EndCruise() {
  setActive(cruiseScreen, false);
  cruiseMaxSpeed = kCruiseDefault;
  setText(cruiseText, std::to_string(static_cast<int>(cruiseMaxSpeed)));
}

void BusManager::IncreaseSpeed() {
  // The test comes before the step, so the range holds only for multiples of 5: 75 goes to 80 and
  // stays there, but a configured 78 would go to 83.
  if (cruiseMaxSpeed < kTopSpeed) cruiseMaxSpeed += kCruiseStep;
  applyCruiseSpeed();
}

void BusManager::DecreaseSpeed() {
  if (cruiseMaxSpeed > kCruiseLowest) cruiseMaxSpeed -= kCruiseStep;
  applyCruiseSpeed();
}

void BusManager::applyCruiseSpeed() {
  if (vehicleController) vehicleController->setMaxSpeed(cruiseMaxSpeed);
  setText(cruiseText, std::to_string(static_cast<int>(cruiseMaxSpeed)));
}

void BusManager::ChangeRadioSound(bool right) {
  const int count = static_cast<int>(radioClips.size());
  if (count == 0) return;
  // With four stations, right from 3 gives 4 and wraps to 0; left from 0 gives -1 and wraps to 3.
  // The count is a signed int so that -1 compares correctly.
  int next = selectedRadioClip + (right ? 1 : -1);
  if (next >= count) next = 0;
  if (next < 0) next = count - 1;
  SelectStation(next);
}

void BusManager::Horn() {
  SoundManager* sound = SoundManager::instance.get();
  if (sound == nullptr) return;
  // An empty list has no valid index, so this must return before a choice is looked up.
  if (sound->horn.empty()) return;
  const int choice =
      storedChoice(key(GameData::GetCurrentBus(), "BusHorn"), static_cast<int>(sound->horn.size()));
  sound->BusSound(sound->horn[static_cast<size_t>(choice)]);
}

void BusManager::ChangeControls(int i) {
  const bool buttons = i != 0;
  // Child 0 is the face for touch buttons and child 1 the one for the steering wheel. Without both
  // children only the scheme changes.
  if (changeControlsButton && changeControlsButton->childCount() > 1) {
    changeControlsButton->child(0).setActive(buttons);
    changeControlsButton->child(1).setActive(!buttons);
  }
  engine::setControlScheme(buttons ? engine::ControlScheme::TouchButtons
                                   : engine::ControlScheme::SteeringWheel);
}

void BusManager::SelectStation(int index) {
  // Stored before the clip is checked, so ChangeRadioSound can step past an empty slot instead of
  // landing on it again and again.
  selectedRadioClip = index;
  if (index < 0 || static_cast<size_t>(index) >= radioClips.size()) return;
  const engine::AudioClip* clip = radioClips[static_cast<size_t>(index)];
  if (clip == nullptr) return;
  setText(soundNameText, clip->name());
  if (SoundManager* sound = SoundManager::instance.get()) sound->playBG(clip, 0.4f);
}

}  // namespace game
