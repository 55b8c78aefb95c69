/*
 * Plays shipped levels to their end and checks what follows: the cash report, stored progress,
 * unlock popups, failing, and the Next, Restart and Home buttons. The fixture brings a level to
 * the point of driving, and each test then calls the gameplay controller's handlers directly.
 * Results are read from three places: the screen objects, the coin balance and the key-value
 * store. Stored progress has to be written before the level is built, and the timed tests step the
 * clock through the delays between win screen, report and buttons.
 */
#include <string>

#include "engine/anim/AnimationController.h"
#include "game/state/GameData.h"
#include "support/ShippedGameplay.h"

namespace {

using game::GameplayController;
using game::LevelController;

class LevelEnd : public gameplay_test::GameplayTest {
 protected:
  // Leaves the level running with its first objective confirmed. Tests that depend on stored
  // progress or a license write it to the store before calling this.
  void play(int mode, int levelIndex) {
    choose(mode, levelIndex);
    build();
    startLevel();
    gc().OkButtonPressed();
  }
  // Returns false without stepping when no load is pending. Otherwise it runs one frame so that
  // the load takes effect, which means the call changes state and belongs after the checks on the
  // current screen.
  bool loadsScene(int number) {
    if (!engine().scenes().loading()) return false;
    frame();
    return engine().scenes().activeNumber() == number;
  }
};

// The total is 500 - 320 - 40 - 100 + 10 + 0 = 50, and it is added to the balance of 1000.
TEST_F(LevelEnd, TheReportItemisesFuelHitsSeatBeltAndTime) {
  play(0, 2);  // earns 500
  ASSERT_EQ(level().cashEarned, 500);
  level().totalTime = 41.8f;  // seconds left
  game::GameConstants::TotalCoins(1000);
  // Fuel is charged against a tank of 62 at 10 coins a unit. The missing 31.3 units count as 32
  // whole ones, hence 320.
  vehicle().setFuelTank(30.7f);
  gc().hitCount = 2;
  // Violations count downwards, so -1 is one violation and costs 100. A hit costs 20.
  gc().seatBeltViolation = -1;
  gc().MakeReport();
  EXPECT_EQ(gc().totalCashEarned, 50);
  EXPECT_EQ(coins(), 1050);
  EXPECT_EQ(text(gc().cashEarnedText), "500");
  EXPECT_EQ(text(gc().totalExpenseText), "-320");
  EXPECT_EQ(text(gc().hitCountHeaderText), "total hits(2):");
  EXPECT_EQ(text(gc().hitCountText), "-40");
  EXPECT_EQ(text(gc().seatBeltViolationText), "-100");
  EXPECT_EQ(text(gc().timeRewardText), "10");
  EXPECT_EQ(text(gc().speedStarCountText), "0");
  EXPECT_EQ(text(gc().totalCashEarnedText), "50");
  EXPECT_EQ(text(gc().coinsToDbl), "earned coins: 50");
}

TEST_F(LevelEnd, AFullTankAndACleanDriveShowZerosAndANegativeTotalIsCreditedToo) {
  play(0, 0);
  const int earned = level().cashEarned;
  // A marker text: if the report wrote a time reward without time left, this would be overwritten.
  gc().timeRewardText->text = "configured";
  vehicle().setFuelTank(62);
  gc().MakeReport();
  EXPECT_EQ(text(gc().totalExpenseText), "0");
  EXPECT_EQ(text(gc().hitCountText), "0");
  EXPECT_EQ(text(gc().timeRewardText), "configured") << "no time left: left as it was";
  EXPECT_EQ(gc().totalCashEarned, earned);

  // Second report with nothing earned: 62 - 40 = 22 units cost 220, and 10 - 220 leaves -210.
  // Neither the total nor the balance stops at zero.
  game::GameConstants::TotalCoins(10);
  level().cashEarned = 0;
  vehicle().setFuelTank(40);
  gc().hitCount = 0;
  gc().MakeReport();
  EXPECT_EQ(gc().totalCashEarned, -220);
  EXPECT_EQ(coins(), -210);
}

// One row of the progress table. Levels are zero-based indexes, and the two unlocked values are
// what the store holds for the mode before and after the level is completed.
struct ProgressCase {
  int mode;
  int level;
  int unlockedBefore;
  int unlockedAfter;
};

class Progress : public LevelEnd, public testing::WithParamInterface<ProgressCase> {};

// Comp() is called without starting the level, as the progress depends only on the stored mode,
// level and unlocked index. Completing index 3 with 3 unlocked stores 4, while index 2 with 3
// unlocked leaves 3.
TEST_P(Progress, MovesOnOnlyFromTheFurthestLevelWithinTheModesRange) {
  const ProgressCase& c = GetParam();
  const std::string key = "UnlockedLevels" + std::to_string(c.mode);
  store().setInt(key, c.unlockedBefore);
  choose(c.mode, c.level);
  build();
  frame();
  gc().Comp();
  EXPECT_EQ(store().getInt(key, 0), c.unlockedAfter);
  EXPECT_TRUE(shown(gc().complete));
  EXPECT_EQ(gc().completeTextTitle->sprite, gc().levelCompleteSprite);
}

// The upper ends differ by mode: mode 0 stays at 19 and mode 1 at 9, but mode 4 still moves from 9
// to 10. Modes 2, 3 and 5 keep their value.
INSTANTIATE_TEST_SUITE_P(Modes, Progress,
                         testing::Values(ProgressCase{0, 3, 3, 4},
                                         ProgressCase{0, 2, 3, 3},  // a replay
                                         ProgressCase{0, 18, 18, 19}, ProgressCase{0, 19, 19, 19},
                                         ProgressCase{4, 8, 8, 9}, ProgressCase{4, 9, 9, 10},
                                         ProgressCase{1, 8, 8, 9}, ProgressCase{1, 9, 9, 9},
                                         ProgressCase{2, 0, 0, 0}, ProgressCase{3, 0, 0, 0},
                                         ProgressCase{5, 0, 0, 0}));

// The win screen gives way to the report after five seconds. The report then adds one item each
// half second, and nothing past the doubling button appears until that offer is answered.
TEST_F(LevelEnd, TheReportRevealsItselfStepByStepAndWaitsForTheDoubleCoinsAnswer) {
  play(0, 1);
  gc().LevelComplete();
  EXPECT_TRUE(shown(gc().win));
  EXPECT_FALSE(shown(gc().bus));
  // The extra 0.02 seconds keeps this and the later half-second checks just past each step instead
  // of exactly on it.
  runFor(5.02);
  EXPECT_FALSE(shown(gc().win));
  ASSERT_TRUE(shown(gc().complete));
  // The array order is the order of appearance: each line must still be hidden when its turn comes
  // and shown half a second later.
  const engine::Handle<engine::Text> lines[] = {gc().cashEarnedText,     gc().totalExpenseText,
                                                gc().hitCountText,       gc().seatBeltViolationText,
                                                gc().timeRewardText,     gc().speedStarCountText,
                                                gc().totalCashEarnedText};
  for (const auto& line : lines) {
    SCOPED_TRACE(line->object().name());
    EXPECT_FALSE(shown(line));
    runFor(0.5);
    EXPECT_TRUE(shown(line));
  }
  EXPECT_FALSE(shown(gc().doubleCoinsButton));
  runFor(0.5);
  EXPECT_TRUE(shown(gc().doubleCoinsButton));
  runFor(30);
  EXPECT_FALSE(shown(gc().nextButton)) << "waits for the answer";
  gc().WatchVideoToDoubleCash(false);
  EXPECT_FALSE(shown(gc().doubleCoinsButton));
  // 0.95 and then 0.1 more bracket the one-second delay between the answer and the Next button.
  runFor(0.95);
  EXPECT_FALSE(shown(gc().nextButton));
  runFor(0.1);
  EXPECT_TRUE(shown(gc().nextButton));
  EXPECT_FALSE(shown(gc().restartButton));
  runFor(0.5);
  EXPECT_TRUE(shown(gc().restartButton));
  EXPECT_FALSE(shown(gc().homeButton));
  runFor(0.5);
  EXPECT_TRUE(shown(gc().homeButton));
  EXPECT_FALSE(shown(gc().modeUnlockPopup));
}

// With a total of 500, Comp() credits 500 and the doubling adds 1000 on top, so the balance is
// 1500 while the text reads 1000.
TEST_F(LevelEnd, DoublingCreditsThreeTimesTheTotalAndShowsTwice) {
  play(0, 0);
  const int earned = level().cashEarned;
  game::GameConstants::TotalCoins(0);
  // A full tank keeps the fuel charge at zero, so the report's total equals the level's cash.
  vehicle().setFuelTank(62);
  gc().Comp();
  EXPECT_EQ(coins(), earned);
  gc().VideoWatchedToDoubleCash();
  EXPECT_EQ(coins(), 3 * earned);
  EXPECT_EQ(text(gc().totalCashEarnedText), std::to_string(2 * earned));
  EXPECT_TRUE(shown(gc().totalCashEarnedText));
  EXPECT_FALSE(shown(gc().doubleCoinsButton));
  EXPECT_TRUE(gc().rewardedVideoWatched);
}

// Opening the gift and the win screen's delay both lead to the report. The balance starts at zero,
// so a second credit would show as twice the earned cash.
TEST_F(LevelEnd, TheGiftAndTheWinScreenCreditTheReportOnce) {
  play(0, 0);
  const int earned = level().cashEarned;
  game::GameConstants::TotalCoins(0);
  vehicle().setFuelTank(62);
  ASSERT_TRUE(gc().giftBox);
  gc().LevelComplete();
  runFor(2);
  gc().OpenGift();
  EXPECT_EQ(gc().giftBox->timesTriggered("open"), 1);
  // Eight seconds after LevelComplete() in all, well past the five at which the win screen would
  // bring up the report.
  runFor(6);
  EXPECT_EQ(coins(), earned);
}

TEST_F(LevelEnd, WinningTheFifthPassengerLevelAnnouncesTheParkingMode) {
  // Index 4 must be the furthest unlocked level, or winning it would not move the stored value to
  // 5.
  store().setInt("UnlockedLevels0", 4);
  play(0, 4);
  gc().LevelComplete();
  EXPECT_EQ(store().getInt("GiftIndex", 0), 1);
  EXPECT_TRUE(log().contains("GiftIndex:1"));
  // Five seconds of win screen, then eight half-second steps for seven lines and the doubling
  // button, each sum with a small margin.
  runFor(5.02 + 4.0 + 0.05);
  EXPECT_EQ(store().getInt("UnlockedLevels0", 0), 5);
  // Declining the offer lets the report go on, and the unlock popup is up by the next frame.
  gc().WatchVideoToDoubleCash(false);
  frame();
  EXPECT_TRUE(shown(gc().modeUnlockPopup));
  EXPECT_EQ(text(gc().modeUnlockText), "Parking Mode Unlocked");
  EXPECT_EQ(store().getInt("UnlockedModeTemp", 0), 1);
  EXPECT_EQ(game::GameData::GetUnlockChapter(1), 1);
  gc().UnlockPopupOK();
  EXPECT_FALSE(shown(gc().modeUnlockPopup));
  gc().PlayUnlockedMode();
  EXPECT_EQ(store().getInt("CurrentMode", 0), 1);
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 1);
  EXPECT_TRUE(loadsScene(2));
}

TEST_F(LevelEnd, WinningTheFifthCityLevelAnnouncesTheFreeModeOnceParkingIsOpen) {
  store().setInt("UnlockedLevels4", 4);
  // Parking already counts as open, so the announcement is about the free mode.
  store().setInt("ModeLockStatus1", 1);
  play(4, 4);
  gc().Comp();
  // Comp() goes straight to the report, so the five seconds of the win screen are not waited for.
  runFor(4.05);
  gc().WatchVideoToDoubleCash(false);
  frame();
  EXPECT_EQ(text(gc().modeUnlockText), "Free Mode Unlocked");
  // The temporary value is 2 although the chapter opened is 5, so the two cannot stand in for each
  // other.
  EXPECT_EQ(store().getInt("UnlockedModeTemp", 0), 2);
  EXPECT_EQ(game::GameData::GetUnlockChapter(5), 1);
}

// Level index 1 stores grade 2 and shows license[1]. The drive also moves passenger progress on,
// here from 3 to 4.
TEST_F(LevelEnd, ALicenseDriveStoresItsGradeAndShowsTheLicenseInsteadOfTheWinScreen) {
  store().setInt("UnlockedLevels0", 3);
  play(3, 1);
  gc().LevelComplete();
  EXPECT_EQ(store().getInt("LicenseStatus", 0), 2);
  EXPECT_EQ(store().getInt("UnlockedLevels0", 0), 4);
  EXPECT_TRUE(shown(gc().license[1]));
  EXPECT_FALSE(shown(gc().license[0]));
  EXPECT_FALSE(shown(gc().win));
  EXPECT_FALSE(shown(gc().busCanvas));
}

TEST_F(LevelEnd, FailingFreezesTheGameAndShowsTheReason) {
  play(0, 0);
  // The reason is written before LevelFail(), which must leave the text as it finds it.
  gc().failTxt->text = "Bus Got Crashed";
  gc().LevelFail();
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(engine().clock().timeScale(), 0);
  EXPECT_TRUE(shown(gc().fail));
  EXPECT_EQ(text(gc().failTxt), "Bus Got Crashed");
  EXPECT_FALSE(shown(gc().bus));
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().allSounds));
}

TEST_F(LevelEnd, NextAsksForTheLicenseAfterTheThirdPassengerLevel) {
  play(0, 2);
  // The next level is stored even though the license prompt holds back the load, so the choice is
  // kept while the player deals with the prompt.
  gc().Next();
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 3);
  EXPECT_TRUE(shown(gc().licenseExpired));
  EXPECT_FALSE(engine().scenes().loading());
  EXPECT_FALSE(shown(gc().loading));
}

TEST_F(LevelEnd, NextWithTheLicenseLoadsTheNextLevel) {
  store().setInt("LicenseStatus", 1);
  play(0, 2);
  gc().Next();
  EXPECT_FALSE(shown(gc().licenseExpired));
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_TRUE(loadsScene(2));
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 3);
}

// At the end of city mode the stored level stays at 9 and the menu scene, number 1, loads.
TEST_F(LevelEnd, NextOnTheLastCityLevelGoesToTheMenu) {
  play(4, 9);
  gc().Next();
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 9);
  EXPECT_TRUE(loadsScene(1));
}

// Unlike city mode, the last passenger level loads the gameplay scene, number 2, again with the
// index still at 19.
TEST_F(LevelEnd, NextOnTheLastPassengerLevelReplaysIt) {
  store().setInt("LicenseStatus", 3);
  play(0, 19);
  gc().Next();
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 19);
  EXPECT_TRUE(loadsScene(2));
}

TEST_F(LevelEnd, RestartReloadsTheSameLevelWithTheInputsReleased) {
  play(0, 5);
  // The pedal button and the vehicle hold separate input states, and Restart() has to clear both.
  gc().Gas->press();
  vehicle().setThrottleInput(1);
  gc().Restart();
  EXPECT_FALSE(gc().Gas->pressed());
  EXPECT_EQ(vehicle().throttleInput(), 0);
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_EQ(store().getInt("CurrentLevel", 0), 5);
  EXPECT_TRUE(loadsScene(2));
}

TEST_F(LevelEnd, HomeGoesToTheMenu) {
  play(0, 5);
  gc().Home();
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_TRUE(loadsScene(1));
}

TEST_F(LevelEnd, ContinueClearsTheReportCountersAndGoesBackToDriving) {
  play(0, 0);
  gc().hitCount = 3;
  gc().seatBeltViolation = -2;
  // The report is switched on by hand, so Continue() has a panel to hide without a full level end.
  gc().complete->setActive(true);
  gc().Continue();
  EXPECT_FALSE(shown(gc().complete));
  EXPECT_EQ(gc().hitCount, 0);
  EXPECT_EQ(gc().seatBeltViolation, 0);
  EXPECT_EQ(level().cashEarned, 0);
  EXPECT_TRUE(shown(gc().busCanvas));
}

}  // namespace
