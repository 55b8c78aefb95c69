#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/level/ServicedGameplay.h"
#include "game/rewards/DailyBonus.h"
#include "game/rewards/LocalTime.h"
#include "game/rewards/TimeManagement.h"
#include "game/scenes/content/DailyBonusContent.h"
#include "game/state/Constants.h"

namespace {

using namespace std::chrono_literals;
namespace bonus = game::bonus;

// The shipped menu's daily bonus (seven days: 100, 150, 200, 250, 300, 400, 500 coins), with the
// service object and the local ad network for the doubling advertisement.
class DailyBonusTest : public gameplay_test::ServicedGameplay {
 protected:
  void SetUp() override {
    ServicedGameplay::SetUp();
    network->setBehaviour("rewarded", {.loadSeconds = 0.1, .showSeconds = 1, .reward = viewer});
    initAds();
  }
  platform::RewardOutcome viewer = platform::RewardOutcome::Earned;
  // A new run of the app reaching the menu: the time keeper of the last run is gone.
  void startApp(bool afterALevel = true) {
    if (game::TimeManagement::instance) {
      game::TimeManagement::instance->object().destroy();
      frame();
    }
    store().setInt("First Time", afterALevel ? 1 : 0);
    engine().scenes().load(game::kMenuSceneNumber);
    runFor(2.2);  // the check waits a second, and again after starting the table anew
  }
  // What the last claim left stored, `ago` before now.
  void claimedBefore(int nextDay, std::chrono::hours ago) {
    game::Constants::SetDailyBonusNumber(nextDay);
    game::Constants::SetDailyBonusDontShowAgain(0);
    game::Constants::SetDailyBonusLastTime(
        game::storedLocalTime(engine().wallClock().localNow() - ago));
    store().setInt("FirstTimeProfileSet", 1);
  }
  game::DailyBonus& dailyBonus() {
    return *engine().findObjectsOfType<game::DailyBonus>(true).front();
  }
  static std::string day(int n, const char* part = nullptr) {
    return std::string(bonus::kDays) + "/Day" + std::to_string(n) +
           (part ? std::string("/") + part : "");
  }
  bool pressable(int n) { return at<engine::Button>(day(n)).interactable; }
  // The day offered: the one pressable day, or 0 when none is.
  int offered() {
    int found = 0;
    for (int n = 1; n <= 7; ++n)
      if (pressable(n)) found = found ? -1 : n;
    return found;
  }
  bool marked(int n, const char* marker) { return at(day(n, marker)).activeSelf(); }
  std::string remaining() {
    return at<engine::Text>("MainMenuCanvas/DailyBonus/RemainingDays/Count").text;
  }
  void watchTheAd() { runFor(1.6); }
};

TEST_F(DailyBonusTest, AfterTheFirstLevelRunDayOneIsOfferedByItselfBeforeItOnlyByTheButton) {
  startApp(false);
  EXPECT_FALSE(at(bonus::kPanel).activeSelf());
  EXPECT_EQ(offered(), 0);
  at<engine::Button>(bonus::kOpenButton).click();
  runFor(1.2);
  EXPECT_TRUE(at(bonus::kPanel).activeSelf());
  EXPECT_EQ(offered(), 1);

  startApp();
  EXPECT_TRUE(at(bonus::kPanel).activeSelf());
  EXPECT_EQ(offered(), 1);
  EXPECT_EQ(remaining(), "6");
  // The offered day pulses.
  const float scale = at(day(1)).transform().localScale().x;
  EXPECT_GT(scale, 1.0f);
  EXPECT_LE(scale, 1.1f + 1e-4f);
  EXPECT_EQ(at(day(2)).transform().localScale().x, 1.0f);
  // A day's tint reaches every picture on it.
  const engine::Color red{1, 0, 0, 1};
  dailyBonus().SetColor(2, red);
  for (const char* part : {"Glow", "Icon", "Claimed", "NotDoubled"})
    EXPECT_EQ(at<engine::Image>(day(3, part)).color, red) << part;
  EXPECT_EQ(at<engine::Image>(day(3)).color, red);
  EXPECT_NE(at<engine::Image>(day(2)).color, red);
}

TEST_F(DailyBonusTest, AClaimPaysTheDayOpensTheProfileOnceAndIsDoubledOnce) {
  store().setInt("TotalCoins", 40);
  startApp();
  at<engine::Button>(day(1)).click();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 140);
  EXPECT_TRUE(at(game::menu::kProfilePanel).activeSelf());
  EXPECT_EQ(store().getInt("FirstTimeProfileSet", 0), 1);
  EXPECT_TRUE(at(bonus::kRewardDialog).activeSelf());
  EXPECT_EQ(at<engine::Text>(bonus::kRewardText).text,
            "Congratulations you are rewarded with 100 coins");
  EXPECT_TRUE(marked(1, "NotDoubled"));
  EXPECT_FALSE(pressable(1));
  EXPECT_EQ(at(day(1)).transform().localScale().x, 1.0f);
  EXPECT_EQ(game::Constants::GetDailyBonusNumber(), 1);
  EXPECT_EQ(game::Constants::GetDailyBonusDontShowAgain(), 0);
  EXPECT_EQ(game::readStoredLocalTime(game::Constants::GetDailyBonusLastTime()),
            engine().wallClock().localNow());
  runFor(1.2);  // the check after the claim: the waiting view
  EXPECT_EQ(offered(), 0);
  EXPECT_EQ(remaining(), "6");

  at(game::menu::kProfilePanel).setActive(false);
  at<engine::Button>(bonus::kDouble).click();
  watchTheAd();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 240);
  EXPECT_TRUE(marked(1, "Claimed"));
  EXPECT_FALSE(marked(1, "NotDoubled"));
  EXPECT_FALSE(at(game::menu::kProfilePanel).activeSelf());
  EXPECT_EQ(game::Constants::GetDailyBonusNumber(), 1);
  // A second doubling of the same claim: no advertisement, no coins.
  EXPECT_FALSE(at<engine::Button>(bonus::kDouble).interactable);
  const size_t ads = network->shownCount("rewarded");
  dailyBonus().RewardVideoGiveBonus();
  watchTheAd();
  EXPECT_EQ(network->shownCount("rewarded"), ads);
  EXPECT_EQ(store().getInt("TotalCoins", 0), 240);
}

class DailyBonusClosedEarlyTest : public DailyBonusTest {
 protected:
  DailyBonusClosedEarlyTest() { viewer = platform::RewardOutcome::ClosedEarly; }
};

TEST_F(DailyBonusClosedEarlyTest, AnAdvertisementNotWatchedToTheEndPaysNothing) {
  startApp();
  at<engine::Button>(day(1)).click();
  at<engine::Button>(bonus::kDouble).click();
  watchTheAd();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 100);
  EXPECT_TRUE(marked(1, "NotDoubled"));
  EXPECT_TRUE(dailyBonus().canDouble());
}

// After a claim of day 2: what the next start offers, by the time since (or with the claim time
// damaged).
TEST_F(DailyBonusTest, TheNextStartOffersTheNextDayOrStartsAgainAfterAMissedDay) {
  struct Case {
    int hoursAgo;
    int offered;                   // 0: none (the waiting view)
    int nextStored;                // "DAILY_BONUS_NUMBER_" after the check
    bool timeKept;                 // "DAILY_BONUS_LAST_TIME_" still stored
    const char* stored = nullptr;  // the claim time's text instead of the moment
  };
  for (const Case& c :
       {Case{23, 0, 2, true}, Case{30, 3, 2, true}, Case{47, 3, 2, true}, Case{50, 1, 0, false},
        Case{24 * 9, 1, 0, false}, Case{-5, 0, 2, true},  // the clock set back before the claim
        Case{30, 1, 0, false, "yesterday"}}) {
    claimedBefore(2, std::chrono::hours(c.hoursAgo));
    if (c.stored) game::Constants::SetDailyBonusLastTime(c.stored);
    log().clear();
    startApp();
    EXPECT_EQ(log().mentions("is not a local time; the daily bonus starts again at day 1"),
              c.stored != nullptr)
        << c.hoursAgo;
    EXPECT_EQ(offered(), c.offered) << c.hoursAgo;
    EXPECT_EQ(game::Constants::GetDailyBonusNumber(), c.nextStored) << c.hoursAgo;
    EXPECT_EQ(store().hasKey(game::Constants::DAILY_BONUS_LAST_TIME), c.timeKept) << c.hoursAgo;
    EXPECT_GE(game::TimeManagement::instance->bonusTimeDifference.count(), 0) << c.hoursAgo;
    if (c.offered == 0) {
      EXPECT_TRUE(marked(2, "Claimed")) << c.hoursAgo;
      EXPECT_FALSE(marked(3, "Claimed")) << c.hoursAgo;
      EXPECT_EQ(remaining(), "5") << c.hoursAgo;
    }
  }
  // Coming back after 30 hours and claiming day 3 pays day 3, without the profile.
  claimedBefore(2, 30h);
  startApp();
  at<engine::Button>(day(3)).click();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 200);
  EXPECT_FALSE(at(game::menu::kProfilePanel).activeSelf());
}

TEST_F(DailyBonusTest, TheLastDayEndsTheTable) {
  claimedBefore(6, 30h);
  startApp();
  ASSERT_EQ(offered(), 7);
  EXPECT_EQ(remaining(), "0");
  at<engine::Button>(day(7)).click();
  EXPECT_EQ(store().getInt("TotalCoins", 0), 500);
  EXPECT_FALSE(store().hasKey(game::Constants::DAILY_BONUS_LAST_TIME));
  EXPECT_EQ(game::Constants::GetDailyBonusNumber(), 6);
  engine().wallClock().advance(30h);
  startApp();
  EXPECT_EQ(offered(), 0);
  EXPECT_FALSE(at(bonus::kPanel).activeSelf());
}

// One time keeper a run: a menu visit's own measures and goes; the run's keeps its measurement.
TEST_F(DailyBonusTest, TheTimeKeeperOfTheRunStays) {
  claimedBefore(1, 2h);
  startApp();
  game::TimeManagement* keeper = game::TimeManagement::instance.get();
  engine().wallClock().advance(30h);
  engine().scenes().load(game::kMenuSceneNumber);
  runFor(1.2);
  EXPECT_EQ(engine().findObjectsOfType<game::TimeManagement>(true).size(), 1u);
  EXPECT_EQ(game::TimeManagement::instance.get(), keeper);
  EXPECT_EQ(keeper->days(), 0);
  EXPECT_EQ(offered(), 0);
}

}  // namespace
