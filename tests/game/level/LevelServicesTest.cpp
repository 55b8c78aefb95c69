/*
 * Checks what a level run sends to the outside services: analytics events and ads. The analytics
 * tests compare the whole list of sent events, so a surplus or misplaced event fails as well as a
 * lacking one. The ad tests use a local network whose ads can be made unavailable, and let time
 * pass so that requests, ads and rewards can finish. Ads have to be initialised between building
 * the scene and starting the level.
 */
#include <memory>
#include <string>
#include <vector>

#include "game/level/ServicedGameplay.h"
#include "game/rewards/UserStateHandler.h"

namespace {

using gameplay_test::ServicedGameplay;

using Sent = platform::LocalVantor::SentEvent;

// The events expected for one mode. An event is its name, a parameter name and a value, with the
// last two empty in modes without levels.
struct ModeEvents {
  int mode;
  Sent start;
  std::vector<Sent> restart;  // empty: none
};

// The level run's analytics events.
class LevelAnalytics : public ServicedGameplay, public testing::WithParamInterface<ModeEvents> {};

// Level index 2 is logged as "3", since the events count levels from one.
TEST_P(LevelAnalytics, StartAndRestartAreLoggedWithTheLevelNumberWhereTheModeHasLevels) {
  const ModeEvents& m = GetParam();
  choose(m.mode, 2);
  build();
  startLevel();
  // Asserted first, so a switched-off service shows up here and not as a puzzling difference
  // between event lists.
  ASSERT_TRUE(game::CSUtility::Instance()->_VantorOkToUse);
  EXPECT_EQ(vantor->events(), std::vector<Sent>{m.start});
  gc().Restart();
  // The start event stays in the expected list, so Restart() must add to it and not send a second
  // start.
  std::vector<Sent> expected{m.start};
  expected.insert(expected.end(), m.restart.begin(), m.restart.end());
  EXPECT_EQ(vantor->events(), expected);
}

// Mode 3 logs its start with a level number but nothing on restart.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelAnalytics,
    testing::Values(
        ModeEvents{0,
                   {"PassengerTransportStart", "LevelNo", "3"},
                   {{"PassengerTransportRestart", "LevelNo", "3"}}},
        ModeEvents{
            1, {"ParkingArenaStart", "LevelNo", "3"}, {{"ParkingArenaRestart", "LevelNo", "3"}}},
        ModeEvents{2, {"FreeToDriveStart", "", ""}, {{"FreeToDriveRestart", "", ""}}},
        ModeEvents{3, {"LicenseRenewalStart", "LevelNo", "3"}, {}},
        ModeEvents{4, {"CityModeStart", "LevelNo", "3"}, {{"CityModeRestart", "LevelNo", "3"}}},
        ModeEvents{5, {"CityTourStart", "", ""}, {{"CityTourRestart", "", ""}}}));

// Both endings are called in one run. The list shows each is logged once, in call order, after the
// start event.
TEST_F(ServicedGameplay, FailureAndCompletionAreLoggedOnlyInModesWithLevels) {
  choose(4, 2);
  build();
  startLevel();
  gc().LevelFail();
  gc().LevelComplete();
  EXPECT_EQ(vantor->events(), (std::vector<Sent>{{"CityModeStart", "LevelNo", "3"},
                                                 {"CityModeFailed", "LevelNo", "3"},
                                                 {"CityModeCompleted", "LevelNo", "3"}}));
}

TEST_F(ServicedGameplay, ModesWithoutLevelsSwitchOnNoLevelChild) {
  choose(2, 0);
  build();
  ASSERT_TRUE(gc().destinationImage);
  // The free mode's object carries its level; its first child must stay as it is.
  modeObjects[2]->child(0).setActive(false);
  startLevel();
  EXPECT_TRUE(modeObjects[2]->activeSelf());
  EXPECT_FALSE(modeObjects[2]->child(0).activeSelf());
  EXPECT_FALSE(shown(gc().destinationImage));
  gc().LevelComplete();
  EXPECT_EQ(vantor->eventCount("FreeToDriveStart"), 1u);
  // The start event is the only one, so LevelComplete() has added nothing in this mode.
  EXPECT_EQ(vantor->events().size(), 1u) << "no completion event";
}

// initAds() comes before startLevel(), because starting the level is what requests the top banner.
class LevelAds : public ServicedGameplay {
 protected:
  void play() {
    choose(0, 0);
    build();
    initAds();
    startLevel();
  }
};

TEST_F(LevelAds, DoublingThroughARewardedAdCreditsThreeTimesTheTotal) {
  play();
  const int earned = level().cashEarned;
  gc().OkButtonPressed();
  game::GameConstants::TotalCoins(0);
  // With no fuel to pay for, the report's total equals the earned cash: one share is credited by
  // the report and two more by the ad.
  vehicle().setFuelTank(62);
  gc().Comp();
  // Eight half-second steps of the report bring up the doubling button, with 0.05 to spare.
  runFor(4.05);
  ASSERT_TRUE(shown(gc().doubleCoinsButton));
  gc().WatchVideoToDoubleCash(true);
  EXPECT_EQ(coins(), earned) << "nothing before the ad is over";
  // Long enough for the ad to finish and its reward to arrive.
  runFor(1.2);
  EXPECT_EQ(coins(), 3 * earned);
  EXPECT_EQ(text(gc().totalCashEarnedText), std::to_string(2 * earned));
  EXPECT_FALSE(shown(gc().doubleCoinsButton));
  runFor(2.0);
  EXPECT_TRUE(shown(gc().nextButton)) << "the report went on";
}

TEST_F(LevelAds, AnAdThatIsNotReadyShowsTheNoAdPanelAndKeepsTheButton) {
  // Set before the ads are initialised, so no rewarded ad is ready when the button is pressed.
  network->setBehaviour("rewarded", {.ready = false});
  play();
  gc().OkButtonPressed();
  gc().Comp();
  runFor(4.05);
  const int before = coins();
  gc().WatchVideoToDoubleCash(true);
  EXPECT_TRUE(shown(gc().failedRewardedAD));
  EXPECT_TRUE(shown(gc().doubleCoinsButton));
  // Waits for longer than a real ad takes here, so a late credit would be noticed.
  runFor(2);
  EXPECT_EQ(coins(), before);
}

TEST_F(LevelAds, PauseAddsTheBigBannerAndHidesTheTopOneUnlessBothMayShow) {
  play();
  ASSERT_TRUE(bannerAt(platform::AdPosition::Top)) << "requested by the start of the level";
  gc().Pause();
  // Banner changes are not immediate. The short run before each check lets them take effect.
  runFor(0.3);
  EXPECT_TRUE(bannerAt(platform::AdPosition::BottomRight));
  EXPECT_FALSE(bannerAt(platform::AdPosition::Top));
  gc().Resume();
  runFor(0.3);
  EXPECT_TRUE(bannerAt(platform::AdPosition::Top));
  EXPECT_FALSE(bannerAt(platform::AdPosition::BottomRight));

  // With this switch on, pausing adds the second banner without taking the top one away, and
  // resuming removes only the added one.
  utility->DoubleBannerAds = true;
  gc().Pause();
  runFor(0.3);
  EXPECT_TRUE(bannerAt(platform::AdPosition::BottomRight));
  EXPECT_TRUE(bannerAt(platform::AdPosition::Top));
  gc().Resume();
  runFor(0.3);
  EXPECT_TRUE(bannerAt(platform::AdPosition::Top));
  EXPECT_FALSE(bannerAt(platform::AdPosition::BottomRight));
}

TEST_F(LevelAds, ANegativeBalanceOpensTheCoinOfferWhenSwitchedOnAndAnAdIsReady) {
  play();
  game::UserStateHandler& offers = *game::UserStateHandler::instance;
  // Hidden first, so finding it active later proves that the offer switched it on.
  offers.coinAddBtn()->setActive(false);
  game::GameConstants::TotalCoins(-20);
  gc().OkButtonPressed();
  EXPECT_FALSE(offers.offerOpen()) << "the remote switch is off";
  // A refused offer must leave no trace in the store. The key appears with the value 1 once the
  // offer opens.
  EXPECT_FALSE(store().hasKey("LessMoney"));
  game::GameConstants::ShowLessCoinsRV = true;
  gc().OkButtonPressed();
  EXPECT_TRUE(offers.offerOpen());
  EXPECT_EQ(offers.currentType, game::UserStateHandler::kCoins);
  EXPECT_TRUE(offers.coinAddBtn()->activeSelf());
  EXPECT_EQ(store().getInt("LessMoney", 0), 1);
}

}  // namespace
