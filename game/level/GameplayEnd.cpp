// The end of a level: failure, completion, the win and gift screens, the cash report and the
// offers made on it.
#include <array>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/presentation/SoundManager.h"
#include "game/services/CSUtility.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/ModeTable.h"
#include "game/state/Wallet.h"

namespace game {

namespace {
// Seconds between the items of the report as they appear. One step before the first line and one
// after each of the seven lines bring the doubling button up after 4 seconds.
constexpr double kReportStep = 0.5;

// Expects an amount of zero or more, since costs are held as positive numbers: 15 is shown as -15
// and 0 stays 0, while a negative value would get two minus signs.
std::string minusUnlessZero(int32_t value) {
  return value != 0 ? "-" + std::to_string(value) : "0";
}

bool doubleBanners() {
  const CSUtility* ads = CSUtility::Instance();
  return ads != nullptr && ads->DoubleBannerAds;
}
}  // namespace

void GameplayController::LevelFail() {
  // Set on failure as well as on a win: it means the level is over, and CutSceneHandler checks it
  // before bringing the bus and the HUD back.
  levelCompleted = true;
  if (auto* v = vehicle()) v->setThrottleInput(0);
  for (const auto& pedal : {Gas, Break})
    if (pedal) pedal->release();
  logLevelEvent(modeInfo(currentMode).events.fail);
  SoundManager* sound = SoundManager::instance.get();
  if (sound != nullptr) sound->stopBG();
  HideAll();
  if (sound != nullptr) sound->LevelStatusSound(sound->fail);
  setActive(allSounds, false);
  engine().clock().setTimeScale(0);
  setActive(fail, true);
  ShowInterstitial();
  // With double banners the small banner may stay beside the big one; otherwise it makes room
  // first.
  if (CSUtility* ads = CSUtility::Instance(); ads != nullptr && !ads->DoubleBannerAds)
    ads->hideBanner();
  ShowBigBanner();
}

void GameplayController::LevelComplete() {
  // Several winners may report in one step (each collider inside a full zone): a level is won,
  // counted and paid once.
  if (won_) return;
  won_ = true;
  levelCompleted = true;
  engine::SettingsStore& store = engine::settings();
  const int gifts = store.getInt("GiftIndex", 0) + 1;
  store.setInt("GiftIndex", gifts);
  engine().log().info("GiftIndex:" + std::to_string(gifts));
  const ModeInfo& mode = modeInfo(currentMode);
  logLevelEvent(mode.events.complete);
  if (mode.licenseRenewal && currentLevel >= 0 && currentLevel <= 2) {
    // Renewal drives 0, 1 and 2 earn license grades 1, 2 and 3, and count as progress of the mode
    // that asks for the license.
    store.setInt("LicenseStatus", currentLevel + 1);
    const std::string askingProgress =
        key(GameConstants::unlockedLevels, modeTable().licenseAskingMode());
    store.setInt(askingProgress, store.getInt(askingProgress, 0) + 1);
  }
  if (SoundManager* sound = SoundManager::instance.get()) sound->stopBG();
  HideAll();
  setActive(allSounds, false);
  // A renewal drive ends on the picture of the grade stored above. It doesn't go through Win, so
  // no cash report follows from here.
  if (mode.licenseRenewal) {
    setActive(Path, false);
    setActive(busCanvas, false);
    ShowLicense();
  } else {
    HideAll();
    Win();
  }
}

void GameplayController::ShowLicense() {
  const int grade = engine::settings().getInt("LicenseStatus", 0);
  // Grades 1 to 3 use pictures 0 to 2, so grade 2 shows license[1]. Grade 0, or a grade with no
  // picture in the list, shows nothing.
  if (grade >= 1 && grade <= 3 && static_cast<size_t>(grade) <= license.size())
    setActive(license[static_cast<size_t>(grade - 1)], true);
}

void GameplayController::Win() {
  startSequence(winSequence());
}

engine::Sequence GameplayController::winSequence() {
  setActive(win, true);
  co_await engine::waitSeconds(5);
  setActive(win, false);
  Comp();
}

void GameplayController::OpenGift() {
  startSequence(giftSequence());
}

// Without a gift box the wait and the call to Comp still happen. If the report has already been
// made, this only closes the gift screen.
engine::Sequence GameplayController::giftSequence() {
  if (giftBox) giftBox->setTrigger("open");
  co_await engine::waitSeconds(5);
  setActive(gift, false);
  Comp();
}

void GameplayController::Comp() {
  // The win and the gift sequences both end here; the report is made and credited once.
  if (reportShown_) return;
  reportShown_ = true;
  if (SoundManager* sound = SoundManager::instance.get()) sound->LevelStatusSound(sound->complete);
  // The total is credited here, before the panel opens, so leaving during the slow reveal of the
  // lines loses no coins.
  MakeReport();
  if (completeTextTitle) completeTextTitle->sprite = levelCompleteSprite;
  setActive(complete, true);

  // Progress moves on only when the level won is the furthest one unlocked.
  engine::SettingsStore& store = engine::settings();
  const std::string progressKey = key(GameConstants::unlockedLevels, currentMode);
  // A mode without a cap stores no progress, and neither does a level beyond the cap. With a cap
  // of 9 and stored progress 4, winning level 4 stores 5, while winning level 2 again leaves 4.
  const std::optional<int> cap = modeInfo(currentMode).progressUpTo;
  const bool advances = cap && currentLevel <= *cap;
  if (advances && currentLevel == store.getInt(progressKey, 0))
    store.setInt(progressKey, currentLevel + 1);
  // Comes after the progress is stored, because reportSequence reads it back to find a newly
  // opened mode.
  ShowReport();
}

// Turns the run's counters into coins, fills the report's texts and credits the total. hitCount
// and speedStarCount are multiplied in place, so a second run would multiply them again; the
// reportShown_ check in Comp prevents that on its path.
void GameplayController::MakeReport() {
  const LevelController* level = LevelController::instance.get();
  const int32_t seatBelt = seatBeltViolation * seatBeltFineCoins;
  setText(seatBeltViolationText, std::to_string(seatBelt));

  cashEarned = level != nullptr ? level->cashEarned : 0;
  setText(cashEarnedText, std::to_string(cashEarned));

  const auto* tank = vehicle();
  // Without a bus nothing was used.
  const float fullTank = tank != nullptr ? tank->settings().fuelCapacity : 0;
  const auto fuelLeft = static_cast<int32_t>(tank != nullptr ? tank->fuelTank() : fullTank);
  // Both amounts are cut to whole units before the subtraction: a tank of 100 with 62.7 left
  // counts as 38 units used, which at 2 coins a unit costs 76.
  totalExpense = (static_cast<int32_t>(fullTank) - fuelLeft) * fuelUnitCoins;
  setText(totalExpenseText, minusUnlessZero(totalExpense));

  // The header needs the number of hits, so it is written before hitCount turns into coins. Three
  // hits at 5 coins read as 3 in the header and -15 in the amount.
  setText(hitCountHeaderText, "total hits(" + std::to_string(hitCount) + "):");
  hitCount *= hitCoins;
  setText(hitCountText, minusUnlessZero(hitCount));

  const auto secondsLeft = static_cast<int32_t>(level != nullptr ? level->totalTime : 0);
  // Time left is paid in whole coins: 95 seconds at 10 seconds a coin give 9. With less than one
  // whole second left, timeReward and its text keep what they held.
  if (secondsLeft >= 1) {
    timeReward = secondsLeft / secondsPerTimeCoin;
    setText(timeRewardText, std::to_string(timeReward));
  }

  speedStarCount *= speedStarCoins;
  setText(speedStarCountText, std::to_string(speedStarCount));

  // Fuel and hits are positive costs taken off here. Cash of 200 and a time reward of 9, less 76
  // for fuel and 15 for hits, with the other items at zero, make 118. Large costs can push the
  // total below zero, and it is passed to the wallet as it is.
  totalCashEarned = cashEarned + speedStarCount + seatBelt + timeReward - totalExpense - hitCount;
  setText(totalCashEarnedText, std::to_string(totalCashEarned));
  setText(coinsToDbl, "earned coins: " + std::to_string(totalCashEarned));
  Wallet::add(totalCashEarned, "level report");
}

void GameplayController::ShowReport() {
  startSequence(reportSequence());
}

engine::Sequence GameplayController::reportSequence() {
  co_await engine::waitSeconds(kReportStep);
  const std::array<engine::Handle<engine::Text>, 7> lines{
      cashEarnedText, totalExpenseText,   hitCountText,       seatBeltViolationText,
      timeRewardText, speedStarCountText, totalCashEarnedText};
  for (const auto& label : lines) {
    setActive(label, true);
    co_await engine::waitSeconds(kReportStep);
  }
  setActive(doubleCoinsButton, true);
  // The report waits here until the doubling button is hidden, either by declining the offer or by
  // VideoWatchedToDoubleCash. The next, restart and home buttons come only after that.
  co_await engine::waitUntil([this] { return !isActive(doubleCoinsButton); });

  engine::SettingsStore& store = engine::settings();
  // At most one mode is announced: the first in the table that the progress just opened.
  const ModeTable& table = modeTable();
  bool announced = false;
  for (int m = 0; m < table.count() && !announced; ++m) {
    const ModeUnlock& unlock = table[m].unlock;
    // The progress must equal the unlock count exactly, and the level just played must be the
    // announcing one, so progress already past the count announces nothing.
    if (unlock.kind != ModeUnlock::Kind::progress || currentLevel != unlock.announcedAfterLevel ||
        GameData::GetUnlockChapter(m) == 1 ||
        store.getInt(key(GameConstants::unlockedLevels, unlock.byMode), 0) != unlock.count)
      continue;
    if (SoundManager* sound = SoundManager::instance.get()) sound->CongratsSound(confettiSound);
    // PlayUnlockedMode reads this id back to find which mode to start.
    store.setInt("UnlockedModeTemp", unlock.announcementId);
    GameData::SetUnlockChapter(m);
    setText(modeUnlockText, unlock.announcement);
    setActive(modeUnlockPopup, true);
    announced = true;
  }
  // When a mode is announced, the advertisements wait for UnlockPopupOK, so they don't cover the
  // popup.
  if (!announced) endOfReportAds();
  co_await engine::waitSeconds(kReportStep);
  co_await engine::waitSeconds(kReportStep);
  setActive(nextButton, true);
  co_await engine::waitSeconds(kReportStep);
  setActive(restartButton, true);
  co_await engine::waitSeconds(kReportStep);
  setActive(homeButton, true);
}

void GameplayController::endOfReportAds() {
  // A player who has watched the doubling video is spared the interstitial; the banners come
  // either way.
  if (!rewardedVideoWatched) ShowInterstitial();
  ShowBigBanner();
  if (doubleBanners()) ShowBanner();
}

void GameplayController::WatchVideoToDoubleCash(bool watch) {
  ButtonClicked();
  if (!watch) {
    setActive(doubleCoinsButton, false);
    return;
  }
  offerRewarded(
      this, [this] { VideoWatchedToDoubleCash(); }, failedRewardedAD);
}

void GameplayController::VideoWatchedToDoubleCash() {
  Wallet::add(2 * totalCashEarned, "doubled report");
  setText(totalCashEarnedText, std::to_string(2 * totalCashEarned));
  setActive(totalCashEarnedText, false);  // off and on again: its appearance animation replays
  setActive(totalCashEarnedText, true);
  setActive(doubleCoinsButton, false);
  rewardedVideoWatched = true;
}

void GameplayController::UnlockPopupOK() {
  setActive(modeUnlockPopup, false);
  endOfReportAds();
}

void GameplayController::PlayUnlockedMode() {
  ButtonClicked();
  releaseDrivingInputs();
  engine::SettingsStore& store = engine::settings();
  const ModeTable& table = modeTable();
  // An id that belongs to no mode leaves the stored mode and level alone, and the gameplay scene
  // loads with those. A mode that names no level of its own keeps the stored level too.
  if (const int mode = table.announcedBy(store.getInt("UnlockedModeTemp", 0)); mode >= 0) {
    store.setInt(GameConstants::currentMode, mode);
    if (const auto level = table[mode].unlock.playsLevel)
      store.setInt(GameConstants::currentLevel, *level);
  }
  setActive(loading, true);
  loadScene(kGameplaySceneNumber);
}

void GameplayController::Continue() {
  setActive(complete, false);
  seatBeltViolation = 0;
  if (LevelController* level = LevelController::instance.get()) level->cashEarned = 0;
  // After MakeReport this holds coins, not hits, so it has to go back to zero before hits are
  // counted again.
  hitCount = 0;
  setActive(busCanvas, true);
  if (CSUtility* ads = CSUtility::Instance()) ads->hideBigBanner();
}

}  // namespace game
