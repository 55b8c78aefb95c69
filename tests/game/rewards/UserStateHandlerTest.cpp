/*
 * Drives the rewarded-ad help offers as a player would: buttons are pressed in the built gameplay
 * scene, time is run forward, and the HUD, pause, balance, fuel and health are checked. CoinRule
 * tests the reward arithmetic alone, on a bare object. The other tests share HelpOffers, whose
 * play() has to come before anything that reads the scene. An offer they open pauses the game,
 * counts down for three seconds, shows an ad unless it is cancelled or none can be had, and then
 * resumes the game, with or without a reward.
 */
#include "game/rewards/UserStateHandler.h"

#include <climits>
#include <ostream>
#include <string>

#include "engine/ui/Button.h"
#include "game/level/ServicedGameplay.h"
#include "game/scenes/HudPaths.h"
#include "support/EngineFixture.h"

namespace {

using game::UserStateHandler;
using gameplay_test::ServicedGameplay;
using platform::AdUnitBehaviour;

// The coin reward by the balance: zero gives the fixed amount, any other its size plus a tenth,
// the tenth rounded to the nearest coin with a half going to the even one.
using CoinRule = testing_support::EngineTest;

TEST_F(CoinRule, TheRewardFollowsTheBalance) {
  auto& handler = engine().createObject("Offers").addComponent<UserStateHandler>();
  // 15 has a tenth of 1.5, which goes to the even 2 and gives 17; 25 has 2.5, which also goes to 2
  // and gives 27; 5 has 0.5, which goes to 0. INT32_MIN has no positive counterpart in 32 bits,
  // and its result is expected to stop at INT32_MAX rather than wrap.
  const struct {
    int32_t balance, after;
  } cases[] = {{-200, 220}, {0, 50},   {300, 330},
               {5, 5},      {15, 17},  {25, 27},
               {-1, 1},     {-15, 17}, {INT32_MIN, INT32_MAX}};
  for (const auto& c : cases)
    EXPECT_EQ(handler.rewardedBalance(c.balance), c.after) << "balance " << c.balance;
}

// The shipped gameplay scene with its help offers, the local ad network serving rewarded ads
// that show for a second.
class HelpOffers : public ServicedGameplay {
 protected:
  // The mode and level are chosen before the scene is built, and the ads are started before the
  // level.
  void play(int mode = 0, int level = 0) {
    choose(mode, level);
    build();
    initAds();
    startLevel();
  }
  UserStateHandler& offers() { return *UserStateHandler::instance; }
  // ASSERT_TRUE returns from this helper only: a failed click is recorded with its path, and the
  // calling test runs on to its next line.
  void press(const char* path) { ASSERT_TRUE(at<engine::Button>(path).click()) << path; }
  // Reads the button's first child, so the badge has to stay child 0 in the HUD layout.
  bool badge(const char* button) { return at(button).child(0).activeSelf(); }
  bool hud() { return shown(gc().busCanvas); }
  double timeScale() { return engine().clock().timeScale(); }
  std::string dialogText(const char* path) { return at<engine::Text>(path).text; }
};

TEST_F(HelpOffers, BadgesFollowTheBalanceTheTankAndTheEngine) {
  play();
  // The rows run in order on one scene, and the engine badge depends on that: health 50 leaves it
  // on after 49 and off after 51. The coin badge needs a balance below 0; the fuel badge is on at
  // 20 and off at 20.5.
  struct Step {
    int32_t coins;
    float fuel;
    int health;
    bool coinBadge, fuelBadge, engineBadge;
  };
  // Health at exactly half keeps the engine badge as it was.
  for (const Step& s :
       {Step{-1, 20, 49, true, true, true}, Step{0, 20.5f, 50, false, false, true},
        Step{10, 62, 51, false, false, false}, Step{-5, 0, 50, true, true, false}}) {
    game::GameConstants::TotalCoins(s.coins);
    vehicle().setFuelTank(s.fuel);
    busManager->engineCurrentHealth = s.health;
    frame();
    EXPECT_EQ(badge(game::hud::kHelpCoins), s.coinBadge) << s.coins;
    EXPECT_EQ(badge(game::hud::kHelpFuel), s.fuelBadge) << s.fuel;
    EXPECT_EQ(badge(game::hud::kHelpEngine), s.engineBadge) << s.health;
  }
}

TEST_F(HelpOffers, TheCoinOfferPausesCountsDownThenPaysByTheBalance) {
  play();
  gc().OkButtonPressed();
  runFor(0.2);
  game::GameConstants::TotalCoins(-200);
  press(game::hud::kHelpCoins);
  EXPECT_TRUE(shown(offers().rewardedIntersitialPopup));
  EXPECT_FALSE(hud());
  // The countdown must not depend on the time scale, since the checks below see it go on while the
  // scale is 0.
  EXPECT_EQ(timeScale(), 0);
  EXPECT_EQ(dialogText(game::hud::kHelpOfferTitle), "Gaining Coins");
  EXPECT_EQ(dialogText(game::hud::kHelpOfferMessage), "Showing Ad to Get 110% more Coins");
  EXPECT_EQ(dialogText(game::hud::kHelpOfferCounter), "3");
  // The counter starts at 3 and drops once a second: 1.5 s in it reads 2, and 1.5 + 1.6 = 3.1 s is
  // past its end, so the popup has given way to the ad.
  runFor(1.5);
  EXPECT_EQ(dialogText(game::hud::kHelpOfferCounter), "2");
  EXPECT_EQ(network->shownCount("rewarded"), 0) << "no ad before the countdown ends";
  runFor(1.6);
  EXPECT_FALSE(shown(offers().rewardedIntersitialPopup));
  EXPECT_EQ(network->shownCount("rewarded"), 1);
  EXPECT_EQ(timeScale(), 0) << "still paused while the ad shows";
  // The ad began about 3 s in and lasts one second, so at 3.1 + 1.2 = 4.3 s it is over. The debt
  // of 200 pays 200 + 20 = 220.
  runFor(1.2);
  EXPECT_EQ(coins(), 220);
  EXPECT_TRUE(hud());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(engine().log().contains("COINS"));
}

TEST_F(HelpOffers, ALessMoneyLeftFromAnEarlierRunDoesNotKeepTheHudHidden) {
  play();
  gc().OkButtonPressed();
  runFor(0.2);
  store().setInt("LessMoney", 1);  // a run that ended during the level start's offer
  game::GameConstants::TotalCoins(300);
  press(game::hud::kHelpCoins);
  runFor(4.5);
  EXPECT_EQ(coins(), 330);
  // The default of -1 tells a key that was set to 0 from one that is missing.
  EXPECT_EQ(store().getInt("LessMoney", -1), 0);
  EXPECT_TRUE(hud());
}

TEST_F(HelpOffers, FuelAndEngineOffersRefillAndRepair) {
  play();
  gc().OkButtonPressed();
  runFor(0.2);
  vehicle().setFuelTank(20);
  press(game::hud::kHelpFuel);
  EXPECT_EQ(dialogText(game::hud::kHelpOfferTitle), "ReFuel");
  runFor(4.5);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 62);
  EXPECT_TRUE(hud());

  busManager->engineCurrentHealth = 30;
  press(game::hud::kHelpEngine);
  EXPECT_EQ(dialogText(game::hud::kHelpOfferMessage), "Showing Ad to Repair your Bus");
  runFor(4.5);
  EXPECT_EQ(busManager->engineCurrentHealth, busManager->engineMaxHealth);
  EXPECT_TRUE(hud());
  EXPECT_EQ(timeScale(), 1);
}

// However an offer ends without its reward, the game resumes with the HUD.
struct Unrewarded {
  const char* name;
  AdUnitBehaviour ad;
  bool cancel;  // the player cancels during the countdown
  friend void PrintTo(const Unrewarded& u, std::ostream* os) { *os << u.name; }
};

class HelpOfferEnding : public HelpOffers, public testing::WithParamInterface<Unrewarded> {};

TEST_P(HelpOfferEnding, ResumesTheGameWithTheHud) {
  const Unrewarded& u = GetParam();
  // Set before play(), which is where the ads are started.
  network->setBehaviour("rewarded", u.ad);
  play();
  gc().OkButtonPressed();
  runFor(0.2);
  vehicle().setFuelTank(10);
  press(game::hud::kHelpFuel);
  // 1.2 s falls inside the three-second countdown, so a cancel here comes before the ad. The next
  // 4 s are enough for the rest of the countdown and a one-second ad.
  runFor(1.2);
  if (u.cancel) press(game::hud::kHelpOfferCancel);
  runFor(4);
  EXPECT_FALSE(offers().offerOpen());
  EXPECT_FALSE(shown(offers().rewardedIntersitialPopup));
  EXPECT_TRUE(hud());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 10) << "no reward";
  EXPECT_TRUE(engine().log().contains("Is 31"));
  if (u.cancel) {
    EXPECT_EQ(network->shownCount("rewarded"), 0);
  }
}

// The cancelled case is given an ad that can show and pay, so the cancel alone explains the
// missing reward. ClosedEarly shows its ad but withholds the reward; NotReady and NoFill have none
// to show.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, HelpOfferEnding,
    testing::Values(Unrewarded{"Cancelled", {.loadSeconds = 0.1, .showSeconds = 1}, true},
                    Unrewarded{"ClosedEarly",
                               {.loadSeconds = 0.1,
                                .showSeconds = 1,
                                .reward = platform::RewardOutcome::ClosedEarly},
                               false},
                    Unrewarded{"NotReady", {.loadSeconds = 0.1, .ready = false}, false},
                    Unrewarded{"NoFill", {.fill = false, .loadSeconds = 0.1}, false}),
    [](const testing::TestParamInfo<Unrewarded>& p) { return std::string(p.param.name); });

// The level start's coin offer leaves the HUD to the level start, which gives it back whatever
// the outcome; on a brake-failure level there is no start button to do it.
struct LevelStartOutcome {
  const char* name;
  bool cancel;
  int32_t coinsAfter;
  friend void PrintTo(const LevelStartOutcome& o, std::ostream* os) { *os << o.name; }
};

class LevelStartCoinOffer : public HelpOffers,
                            public testing::WithParamInterface<LevelStartOutcome> {};

TEST_P(LevelStartCoinOffer, HandsTheHudBackOnABrakeFailureLevel) {
  const LevelStartOutcome& o = GetParam();
  play(0, 11);
  // Stops the test if level 11 no longer has failing brakes, since the rest would then check an
  // ordinary start.
  ASSERT_TRUE(level().brakesFail);
  game::GameConstants::TotalCoins(-200);
  // With this flag set and the balance in debt, OkButtonPressed opens the offer itself, so the
  // checks follow with no time run.
  game::GameConstants::ShowLessCoinsRV = true;
  gc().OkButtonPressed();
  EXPECT_TRUE(offers().offerOpen());
  EXPECT_FALSE(hud());
  if (o.cancel) {
    runFor(1);
    press(game::hud::kHelpOfferCancel);
  }
  runFor(5);
  EXPECT_EQ(coins(), o.coinsAfter);
  EXPECT_EQ(store().getInt("LessMoney", -1), 0);
  EXPECT_TRUE(hud());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(vehicle().engineRunning());

  // A later coin offer from the HUD shows the HUD again by itself.
  game::GameConstants::TotalCoins(0);
  press(game::hud::kHelpCoins);
  runFor(5);
  EXPECT_EQ(coins(), 50);
  EXPECT_TRUE(hud());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LevelStartCoinOffer,
                         testing::Values(LevelStartOutcome{"Rewarded", false, 220},
                                         LevelStartOutcome{"Cancelled", true, -200}),
                         [](const testing::TestParamInfo<LevelStartOutcome>& p) {
                           return std::string(p.param.name);
                         });

// The stop's skip button: free without the remote switch (as the stop's own skip), an offer with
// it.
class SkipButton : public HelpOffers, public testing::WithParamInterface<bool> {};

TEST_P(SkipButton, IsAnOfferOnlyWithTheRemoteSwitchAndAnAd) {
  const bool offered = GetParam();
  game::GameConstants::showAdOnSkip = offered;
  play();
  gc().OkButtonPressed();
  runFor(0.2);
  arriveAt(stopOfLeg(0));
  runFor(1.6);
  gc().OpenDoors();
  runFor(0.1);
  press(game::hud::kSkip);
  EXPECT_EQ(offers().offerOpen(), offered);
  EXPECT_EQ(gc().didSkipPassengerONOFF, !offered) << "a free skip runs at once";
  EXPECT_EQ(timeScale(), offered ? 0 : 1);
  // A free skip is finished by now; the rest waits out the offer's countdown and ad, 3 s + 1 s.
  if (!offered) return;
  EXPECT_EQ(dialogText(game::hud::kHelpOfferTitle), "Skip Now!");
  runFor(4.3);
  EXPECT_TRUE(gc().didSkipPassengerONOFF);
  EXPECT_TRUE(engine().log().contains("Skip"));
  EXPECT_EQ(timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(RemoteSwitch, SkipButton, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) {
                           return std::string(p.param ? "On" : "Off");
                         });

}  // namespace
