// Tolls, the fine panel and the driving license flow of the gameplay screen.
#include <algorithm>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/SettingsStore.h"
#include "game/level/GameplayController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/BusParts.h"
#include "game/shared/SceneHelpers.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
constexpr int kHighestGrade = 3;
constexpr double kCoinStep = 0.0001;  // seconds: in practice one coin a frame
// Must stay the same text that LevelComplete writes and ShowLicense reads, or grades earned by
// driving and by video would be stored apart.
const std::string kLicenseStatus = "LicenseStatus";

int licenseGrade() {
  return engine::settings().getInt(kLicenseStatus, 0);
}
}  // namespace

void GameplayController::PayToll() {
  setActive(allSounds, true);
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  setActive(negativePopup, false);
  setActive(Toll, false);
  setActive(busCanvas, true);
  // The coins go one by one over the following frames, while the bus is released at once; driving
  // on doesn't wait for the payment to finish.
  startSequence(DeductCoins(tollAmount, "toll"));
  releaseBusAfterPayment();
}

void GameplayController::WatchVideoToll() {
  rewardedVideo(&GameplayController::VideoWatchedToll);
}

void GameplayController::VideoWatchedToll() {
  setActive(Toll, false);
  setActive(negativePopup, false);
  setActive(busCanvas, true);
  releaseBusAfterPayment();
}

void GameplayController::releaseBusAfterPayment() {
  engine::RigidBody* body = bodyOf(bus.get());
  // The engine is started only for a bus that was being held; one already under physics is left as
  // it is. The barrier plays in both cases.
  if (body != nullptr && body->isKinematic()) {
    startEngine(bus.get());
    body->setKinematic(false);
  }
  if (checkpost)
    if (auto* barrier = checkpost->getComponent<engine::Animation>()) barrier->play();
}

void GameplayController::PayChallan() {
  ButtonClicked();
  if (SoundManager* sound = SoundManager::instance.get()) sound->PaySound();
  setActive(Challan, false);
  // Unlike after a toll, the bus is released without asking whether it was held, and there is no
  // barrier to play.
  startEngine(bus.get());
  setKinematic(bus.get(), false);
  setActive(busCanvas, true);
  startSequence(DeductCoins(challanAmount, "fine"));
}

void GameplayController::WatchVideoChallan() {
  rewardedVideo(&GameplayController::VideoWatchedChallan);
}

void GameplayController::VideoWatchedChallan() {
  setActive(Challan, false);
  startEngine(bus.get());
  setKinematic(bus.get(), false);
  setActive(busCanvas, true);
}

// amt is the sequence's own copy, so changing the toll or fine amount after the start doesn't
// alter what is taken. An amount of 50 makes 50 separate one-coin payments.
engine::Sequence GameplayController::DeductCoins(int amt, const char* reason) {
  // Nothing owed takes nothing (an unset fine amount is 0).
  while (amt > 0) {
    co_await engine::waitSeconds(kCoinStep);
    Wallet::spend(1, reason);
    --amt;
  }
}

// The reward is passed as a member function, so tolls, fines and both license offers share one
// request and one failure panel.
void GameplayController::rewardedVideo(void (GameplayController::*reward)()) {
  offerRewarded(
      this, [this, reward] { (this->*reward)(); }, failedRewardedAD);
}

void GameplayController::RenewLicense() {
  ButtonClicked();
  const int grade = licenseGrade();
  // Grades 0, 1 and 2 start the renewal level of the same number: at grade 1, level 1 is loaded,
  // and winning it stores grade 2. At grade 3 there is nothing left to earn, so nothing loads.
  if (grade < 0 || grade >= kHighestGrade) return;
  engine::SettingsStore& store = engine::settings();
  // License-renewal level g earns grade g + 1.
  store.setInt(GameConstants::currentMode, modeTable().licenseRenewalMode());
  store.setInt(GameConstants::currentLevel, grade);
  setActive(loading, true);
  loadScene(kGameplaySceneNumber);
}

void GameplayController::WatchVideoForRenewingLicense() {
  rewardedVideo(&GameplayController::VideoWatchedChallanForRenewingLicense);
}

void GameplayController::VideoWatchedChallanForRenewingLicense() {
  if (modeInfo(currentMode).asksForLicense) {
    // Levels 2, 5 and 8 are worth grades 1, 2 and 3, and other levels give 0, which changes
    // nothing. At level 5 a stored grade of 1 becomes 2, while a stored 3 stays.
    const int earned = currentLevel == 8 ? 3 : currentLevel == 5 ? 2 : currentLevel == 2 ? 1 : 0;
    // The grade only grows.
    if (earned > licenseGrade()) engine::settings().setInt(kLicenseStatus, earned);
  }
  setActive(licenseExpired, false);
  ShowLicense();
}

void GameplayController::HideLicense() {
  ButtonClicked();
  setActive(licenseReward, true);
}

void GameplayController::LicenseReward() {
  creditLicenseReward(licenseRewardCoins);
}

void GameplayController::WatchVideoToDoubleLicenseReward(bool /*watch*/) {
  ButtonClicked();
  rewardedVideo(&GameplayController::DoubleLicenseReward);
}

void GameplayController::DoubleLicenseReward() {
  creditLicenseReward(doubleLicenseRewardCoins);
}

void GameplayController::creditLicenseReward(int32_t coins) {
  Wallet::add(coins, "license reward");
  const int grade = licenseGrade();
  // The coins are already credited at this point; a grade outside 1 to 3 only skips the move to
  // another level.
  if (grade < 1 || grade > kHighestGrade) return;
  engine::SettingsStore& store = engine::settings();
  // The mode that asks for the license goes on with the level after the gate that asked for this
  // grade.
  store.setInt(GameConstants::currentMode, modeTable().licenseAskingMode());
  // Grades 1, 2 and 3 lead to levels 3, 6 and 9, each one past the gate levels 2, 5 and 8 checked
  // in VideoWatchedChallanForRenewingLicense.
  store.setInt(GameConstants::currentLevel, grade * 3);
  setActive(loading, true);
  loadScene(kGameplaySceneNumber);
}

}  // namespace game
