/*
 * Covers what goes on while a level is being driven: the timer, pausing, the weather cycle, fuel
 * and the route arrows. Tests set a state by hand, such as the time left or an empty tank, run
 * frames and then read the widgets, sounds and balance. Expected values come partly from the
 * shipped content, so several tests first assert that the level they picked still has the
 * properties they rely on. Game time, which stops when the time scale is zero, drives the timer
 * and the weather.
 */
#include <string>

#include "engine/ui/Button.h"
#include "support/ShippedGameplay.h"

namespace {

using game::GameplayController;

class LevelLoop : public gameplay_test::GameplayTest {
 protected:
  // Starts a shipped passenger-transport level and confirms its objective.
  void play(int levelIndex) {
    choose(0, levelIndex);
    build();
    startLevel();
    gc().OkButtonPressed();
  }
  const game::LevelContent& shipped(int levelIndex) {
    return content().modes[0].levels[static_cast<size_t>(levelIndex)];
  }
  // Long waits run at 30 frames a second: the weather cycle lasts minutes.
  void wait(double seconds) { runFor(seconds, 1.0f / 30); }
};

// Levels of the shipped content with what a test needs.
constexpr int kTimedLevel = 3;
// Also used by the fuel tests, which need neither a time limit nor weather.
constexpr int kDryLevel = 0;

// Fractions are dropped, not rounded: 59.2 gives "0 : 59" and 9.99 gives "0 : 09". Seconds are
// padded to two digits, minutes are not.
TEST(ToMinuteSeconds, FormatsMinutesAndTwoDigitSeconds) {
  const struct {
    float time;
    const char* text;
  } rows[] = {{65.5f, "1 : 05"}, {59.2f, "0 : 59"}, {600, "10 : 00"},
              {9.99f, "0 : 09"}, {60, "1 : 00"},    {0, "0 : 00"}};
  for (const auto& r : rows)
    EXPECT_EQ(GameplayController::ToMinuteSeconds(r.time), r.text) << r.time;
}

// Reaching zero and failing are separate frames, so the player sees the timer at zero before the
// fail screen covers it.
TEST_F(LevelLoop, TimeUpShowsZeroFirstAndFailsOnTheNextFrame) {
  ASSERT_TRUE(shipped(kTimedLevel).timeLimit);
  play(kTimedLevel);
  EXPECT_TRUE(shown(level().timeText)) << "the timer widget is shown on a time-limit level";
  level().totalTime = 0;  // exactly zero at the start of a frame
  frame();
  EXPECT_EQ(text(level().timeText), "0 : 00");
  EXPECT_FALSE(gc().levelCompleted);
  EXPECT_FALSE(shown(gc().fail));
  frame();
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_EQ(text(gc().failTxt), "Time Ran Out");
  EXPECT_TRUE(shown(gc().fail));
  EXPECT_EQ(engine().clock().timeScale(), 0);
  // The end comes once: further frames change nothing.
  frames(3);
  EXPECT_EQ(text(level().timeText), "0 : 00");
}

TEST_F(LevelLoop, TimeUpOnACoinCollectionLevelCompletesIt) {
  // The content has no coin-collection levels: the shipped timed level becomes one.
  choose(0, kTimedLevel);
  build();
  // The component is fetched through the mode's object because no level is running before
  // startLevel().
  modeObjects[0]->child(kTimedLevel).getComponent<game::LevelController>()->coinCollection = true;
  startLevel();
  gc().OkButtonPressed();
  level().totalTime = 0.05f;
  // Six frames are 0.1 seconds, enough for the remaining 0.05 to run out and the level to end.
  frames(6);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_FALSE(shown(gc().fail));
  EXPECT_TRUE(shown(gc().win)) << "the win screen plays";
  // A win leaves the clock running, since the win screen's delays follow. Failing stops it.
  EXPECT_EQ(engine().clock().timeScale(), 1);
}

TEST_F(LevelLoop, TheTimerCountsGameTimeAndStandsStillWhilePaused) {
  play(kTimedLevel);
  level().totalTime = 65;
  const float started = level().totalTime;
  runFor(1.0);
  EXPECT_NEAR(level().totalTime, started - 1, 0.02);
  // With the fraction dropped, a time just under 64 reads "1 : 03".
  EXPECT_EQ(text(level().timeText), "1 : 03");
  gc().Pause();
  EXPECT_EQ(engine().clock().timeScale(), 0);
  EXPECT_TRUE(shown(gc().pause));
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().allSounds));
  const float before = level().totalTime;
  const float weatherBefore = gc().weatherTimer;
  // Frames still run for five seconds here but carry no game time, so both timers are compared for
  // exact equality.
  runFor(5.0);
  EXPECT_EQ(level().totalTime, before);
  EXPECT_EQ(gc().weatherTimer, weatherBefore);
  gc().Resume();
  EXPECT_EQ(engine().clock().timeScale(), 1);
  EXPECT_FALSE(shown(gc().pause));
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_TRUE(shown(gc().allSounds));
  runFor(1.0);
  EXPECT_NEAR(level().totalTime, before - 1, 0.02);
}

// The parameter is true for wind and false for rain.
class WeatherCycle : public LevelLoop, public testing::WithParamInterface<bool> {};

TEST_P(WeatherCycle, WeatherComesAtTheDelayAndGoesAtTheStayDelay) {
  const bool wind = GetParam();
  const int levelIndex = wind ? 16 : 6;  // a windy and a rainy level
  ASSERT_EQ(shipped(levelIndex).weather.wind, wind);
  ASSERT_EQ(shipped(levelIndex).weather.rain, !wind);
  ASSERT_FALSE(shipped(levelIndex).weather.alwaysOn);
  play(levelIndex);
  // Each weather object holds the wind effect as child 0 and the rain effect as child 1.
  const size_t effect = wind ? 0 : 1;
  const double d = gc().weatherDelay;
  const double stay = gc().weatherStayDelay;
  // The waits below spend just over two seconds inside the weather phase, so the stay delay must
  // leave room for them or the last wait would turn negative.
  ASSERT_GT(stay, d + 2.5);
  // The effect must be on in each weather object. An empty list counts as off, so the checks for
  // weather cannot pass with nothing to look at.
  auto effectsOn = [&] {
    bool on = !gc().weather.empty();
    for (const auto& w : gc().weather)
      on = on && w->child(effect).activeSelf();
    return on;
  };
  auto playing = [&] {
    return sound->weather->clipPlaying() &&
           sound->weather->clip() == (wind ? sound->wind : sound->rain);
  };
  // Starting the level has already advanced the timer. From zero, the checks fall at D - 0.1, D +
  // 0.1, D + 2.1 and S + 0.1, where D is the delay and S the stay delay.
  gc().weatherTimer = 0;
  wait(d - 0.1);
  EXPECT_FALSE(effectsOn());
  EXPECT_FALSE(sound->weather->playing());
  wait(0.2);  // W reaches D
  EXPECT_TRUE(effectsOn());
  EXPECT_TRUE(playing());
  EXPECT_FALSE(gc().weather[0]->child(1 - effect).activeSelf()) << "only the level's kind";
  wait(2.0);
  // About 2.1 seconds have passed since the sound began. A restart in each frame would keep its
  // position near zero.
  EXPECT_LT(sound->weather->time(), 2.3) << "the sound plays on, not restarted";
  EXPECT_GT(sound->weather->time(), 1.9);
  wait(stay - d - 2.0);  // W reaches S
  EXPECT_FALSE(effectsOn());
  EXPECT_FALSE(sound->weather->playing());
  // The timer went back to zero at S, so the next weather is due a full delay later.
  EXPECT_LT(gc().weatherTimer, 0.2f);
  wait(d - 0.2);  // the next dry spell
  EXPECT_FALSE(effectsOn());
  wait(0.3);
  EXPECT_TRUE(effectsOn());
  EXPECT_TRUE(playing());
}

INSTANTIATE_TEST_SUITE_P(WindAndRain, WeatherCycle, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "Wind" : "Rain";
                         });

// The effect and its sound are checked at the start and again after 45 seconds, and the timer
// shows that no reset took place in between.
TEST_F(LevelLoop, PermanentWeatherIsOnFromTheStartAndNeverSwitchedOff) {
  constexpr int kAlwaysRaining = 14;
  ASSERT_TRUE(shipped(kAlwaysRaining).weather.rain && shipped(kAlwaysRaining).weather.alwaysOn);
  play(kAlwaysRaining);
  for (const auto& w : gc().weather)
    EXPECT_TRUE(w->child(1).activeSelf());
  EXPECT_TRUE(sound->weather->clipPlaying());
  EXPECT_EQ(sound->weather->clip(), sound->rain);
  wait(45);
  for (const auto& w : gc().weather)
    EXPECT_TRUE(w->child(1).activeSelf());
  EXPECT_TRUE(sound->weather->clipPlaying());
  EXPECT_GT(gc().weatherTimer, 45) << "the cycle's timer keeps growing";
}

TEST_F(LevelLoop, ADryLevelLeavesTheWeatherAlone) {
  play(kDryLevel);
  // Five seconds past the stay delay, a timer that was reset stands near 5. Without the reset it
  // would be above the stay delay.
  wait(gc().weatherStayDelay + 5);
  for (const auto& w : gc().weather) {
    EXPECT_FALSE(w->child(0).activeSelf());
    EXPECT_FALSE(w->child(1).activeSelf());
  }
  EXPECT_FALSE(sound->weather->playing());
  EXPECT_LT(gc().weatherTimer, 6) << "reset at the stay delay all the same";
}

TEST_F(LevelLoop, RefuelCostsAHundredCoinsAndAddsTwentyUnits) {
  play(kDryLevel);
  vehicle().setFuelTank(5);
  gc().fuelPopUp->setActive(true);
  // One coin short of the price: balance, tank and panel must all stay as they are.
  game::GameConstants::TotalCoins(99);
  gc().Refuel();
  EXPECT_EQ(coins(), 99);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 5);
  EXPECT_TRUE(shown(gc().fuelPopUp)) << "too few coins: nothing at all";
  // 150 - 100 leaves 50, and 5 + 20 fills the tank to 25. The two direct calls further down add 20
  // each, giving 65.
  game::GameConstants::TotalCoins(150);
  gc().Refuel();
  EXPECT_EQ(coins(), 50);
  EXPECT_EQ(text(gc().cashText), "50");
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 25);
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_FALSE(shown(gc().fuelPopUp));
  gc().AddFuelToTank();
  gc().AddFuelToTank();
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 65) << "no cap at the tank's capacity";
}

// Closing the panel without paying ends the level, so the text and the fail screen are both
// checked.
TEST_F(LevelLoop, ClosingTheRefuelPanelFailsForLackOfFuel) {
  play(kDryLevel);
  gc().fuelPopUp->setActive(true);
  gc().CloseRefuelPopup();
  EXPECT_FALSE(shown(gc().fuelPopUp));
  EXPECT_EQ(text(gc().failTxt), "No Fuel");
  EXPECT_TRUE(shown(gc().fail));
  EXPECT_FALSE(shown(gc().bus)) << "HideAll";
}

TEST_F(LevelLoop, AnEmptyTankBringsUpTheRefuelPanelOnceTheLegRuns) {
  choose(0, kDryLevel);
  build();
  startLevel();
  // Emptied while the objective is still up, when the panel must hold back until the leg is
  // confirmed.
  vehicle().setFuelTank(0);
  frames(2);
  EXPECT_FALSE(shown(gc().fuelPopUp)) << "not over the objective";
  gc().OkButtonPressed();
  runFor(0.2);
  EXPECT_TRUE(shown(gc().fuelPopUp));
  // Exactly the price, which is enough. The click goes through the real button, so its link to the
  // handler is tested too.
  game::GameConstants::TotalCoins(100);
  at<engine::Button>("Panels/Refuel/PayButton").click();
  frames(2);
  EXPECT_FALSE(shown(gc().fuelPopUp));
  EXPECT_NEAR(vehicle().fuelTank(), 20, 0.01);
  // Once the level is over an empty tank asks nothing.
  gc().LevelFail();
  // Emptied a second time after the failure, to show that a finished level no longer asks for
  // fuel.
  vehicle().setFuelTank(0);
  frames(2);
  EXPECT_FALSE(shown(gc().fuelPopUp));
}

// The arrows work without a started level, so building the scene is enough.
TEST_F(LevelLoop, TheRouteArrowsChangeColourAndCrawlEveryHalfSecond) {
  choose(0, 0);
  build();
  ASSERT_EQ(gc().arrowColors.size(), 3u);
  ASSERT_TRUE(gc().arrowMat);
  const engine::Color first = gc().arrowColors[0], second = gc().arrowColors[1];
  frame();
  // The checks fall at 0.45, 0.55 and 1.55 seconds. Steps at 0.5, 1.0 and 1.5 take the index from
  // 0 to 1, to 2 and back to 0.
  runFor(0.45);
  EXPECT_EQ(gc().arrowColorIndex, 0);
  runFor(0.1);
  EXPECT_EQ(gc().arrowColorIndex, 1);
  EXPECT_EQ(gc().arrowMat->color("_BaseColor"), second);
  EXPECT_EQ(gc().parkingFiller->color, second);
  runFor(1.0);
  EXPECT_EQ(gc().arrowColorIndex, 0) << "after the last comes the first";
  EXPECT_EQ(gc().arrowMat->color("_BaseColor"), first);
  // The texture offset follows the negative game time, one unit a second, which makes the arrows
  // crawl.
  const float offset = gc().arrowMat->textureOffset("_BaseMap").x;
  EXPECT_NEAR(offset, -static_cast<float>(engine().clock().gameTime()), 0.05);
}

TEST_F(LevelLoop, MuramatSwitchesDamageOffOnEveryBus) {
  play(kDryLevel);
  gc().Muramat();
  EXPECT_FALSE(vehicle().damageEnabled());
  EXPECT_TRUE(log().contains("Muramat done 0"));
}

}  // namespace
