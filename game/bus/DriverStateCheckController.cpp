/*
 * Checks the player's bus as it drives through a post and rewards, fines or fails the driver. On
 * waking, a post copies its popup handles and fine from the level run; the trigger then leads
 * either to the seat-belt check or straight to a lost level. Timed sequences hide the popups and
 * arm the post again, so later passes are checked too.
 */
#include "game/bus/DriverStateCheckController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
constexpr float kSpeedLimit = 70;  // km/h: at or above it a belted driver is speeding
constexpr float kRearmSeconds = 20;
constexpr double kRaceHideSeconds = 3;

void setColoredText(const engine::Handle<engine::Text>& label, std::string text,
                    engine::Color color) {
  if (!label) return;
  label->text = std::move(text);
  label->color = color;
}
}  // namespace

void DriverStateCheckController::wake() {
  const LevelRun* gc = levelRun();
  if (gc != nullptr) {
    positivePopup = gc->positivePopup;
    negativePopup = gc->negativePopup;
    violationName = gc->violationName;
    coinsDeducted = gc->coinsDeducted;
    fineAmount = gc->tollAmount;
  }
  // A traffic post stays in the level only if the running level has traffic lights turned on.
  if (isTraffic && runningLevel()) object().setActive(runningLevel()->isTrafficLight);
}

void DriverStateCheckController::start() {
  startSequence(InitCheckPosts());
}

engine::Sequence DriverStateCheckController::InitCheckPosts() {
  co_await engine::waitSeconds(kRaceHideSeconds);
  // Race levels have no check posts, so the post removes itself once the wait is over.
  if (runningLevel() && runningLevel()->isRace) object().setActive(false);
}

void DriverStateCheckController::triggerEnter(engine::SceneObject& other) {
  // Other traffic passes through the trigger without effect.
  if (other.tag() != "Player") return;
  if (!isTraffic) {
    CheckSeatBelt();
    return;
  }
  LevelRun* gc = levelRun();
  if (gc == nullptr) return;
  setText(gc->failTxt, "You Broke a Traffic Sign");
  gc->LevelFail();
}

void DriverStateCheckController::CheckSeatBelt() {
  LevelRun* gc = levelRun();
  const engine::VehicleController* vehicle = gc != nullptr ? gc->vehicle() : nullptr;
  // With no vehicle the speed counts as 0, so a belted driver is praised rather than fined.
  const float speed = vehicle != nullptr ? vehicle->speed() : 0;
  const bool belted = BusManager::instance && BusManager::instance->isSeatBeltOn;
  if (gc != nullptr) {
    // A belted driver at 69 is praised, at 70 fined. An unbelted driver gets the belt fine alone,
    // whatever the speed, so one pass never costs two fines.
    if (belted && speed < kSpeedLimit) {
      if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
      setColoredText(gc->positivePopupText, "Great Work Following Traffic Rules", engine::kGreen);
      setActive(positivePopup, true);
      DisablePopUp(delay);
    } else if (belted) {
      fine("OverSpeeding", "OverSpeeding Fine: ", gc->speedIcon);
    } else {
      --gc->seatBeltViolation;
      fine("Not Wearing SeatBelt", "Seatbelt Fine: ", gc->seatBeltIcon);
    }
  }
  // Disarmed after every outcome, so a bus standing in or reversing through the trigger is not
  // checked again for 20 seconds.
  setArmed(false);
  startSequence(ReEnable(kRearmSeconds));
}

void DriverStateCheckController::fine(const char* violation, const char* fineLine,
                                      const engine::ObjectHandle& icon) {
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  setActive(negativePopup, true);
  setActive(icon, true);
  // A fine is never refused: the balance may go below zero.
  Wallet::spend(fineAmount, "fine");
  setColoredText(violationName, violation, engine::kRed);
  setColoredText(coinsDeducted, fineLine + std::to_string(fineAmount), engine::kRed);
  DisablePopUp(delay);
}

void DriverStateCheckController::DisablePopUp(float seconds) {
  startSequence(disablePopup(seconds));
}

engine::Sequence DriverStateCheckController::disablePopup(float seconds) {
  co_await engine::waitSeconds(seconds);
  // The level run is looked up after the wait, since it may have gone meanwhile. Both icons are
  // hidden because the sequence is not told which violation was shown.
  if (const LevelRun* gc = levelRun()) {
    setActive(gc->seatBeltIcon, false);
    setActive(gc->speedIcon, false);
  }
  setActive(negativePopup, false);
  setActive(positivePopup, false);
}

engine::Sequence DriverStateCheckController::ReEnable(float seconds) {
  co_await engine::waitSeconds(seconds);
  setArmed(true);
}

void DriverStateCheckController::setArmed(bool on) {
  if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(on);
  // Only the collider and the markers are switched; the post's own object stays active. The loop
  // stops early on a post with fewer than two children.
  for (size_t i = 0; i < 2 && i < object().childCount(); ++i)
    object().child(i).setActive(on);
}

}  // namespace game
