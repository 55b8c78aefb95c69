#include <string>

#include "game/level/GameplayScene.h"

namespace {

using game::GameplayController;

class LevelLoop : public level_test::GameplayTest {
 protected:
  // Starts a passenger-transport level with the given configuration and confirms its objective.
  void play(const Configure& configure) {
    choose(0, 0);
    addLevel(0, 0, configure);
    build();
    startLevel();
    gc().OkButtonPressed();
  }
};

TEST(ToMinuteSeconds, FormatsMinutesAndTwoDigitSeconds) {
  const struct {
    float time;
    const char* text;
  } rows[] = {{65.5f, "1 : 05"}, {59.2f, "0 : 59"}, {600, "10 : 00"},
              {9.99f, "0 : 09"}, {60, "1 : 00"},    {0, "0 : 00"}};
  for (const auto& r : rows)
    EXPECT_EQ(GameplayController::ToMinuteSeconds(r.time), r.text) << r.time;
}

TEST_F(LevelLoop, TimeUpShowsZeroFirstAndFailsOnTheNextFrame) {
  play([](game::LevelController& l) {
    l.timeLimit = true;
    l.totalTime = 1;
  });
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
  play([](game::LevelController& l) {
    l.timeLimit = true;
    l.coinCollection = true;
    l.totalTime = 0.05f;
  });
  frames(6);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_FALSE(shown(gc().fail));
  EXPECT_TRUE(shown(gc().win)) << "the win screen plays";
  EXPECT_EQ(engine().clock().timeScale(), 1);
}

TEST_F(LevelLoop, TheTimerCountsGameTimeAndStandsStillWhilePaused) {
  play([](game::LevelController& l) {
    l.timeLimit = true;
    l.totalTime = 65;
  });
  const float started = level().totalTime;
  runFor(1.0);
  EXPECT_NEAR(level().totalTime, started - 1, 0.02);
  EXPECT_EQ(text(level().timeText), "1 : 03");
  gc().Pause();
  EXPECT_EQ(engine().clock().timeScale(), 0);
  EXPECT_TRUE(shown(gc().pause));
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().allSounds));
  const float before = level().totalTime;
  const float weatherBefore = gc().weatherTimer;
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

class WeatherCycle : public LevelLoop, public testing::WithParamInterface<bool> {};

TEST_P(WeatherCycle, WeatherComesAtTheDelayAndGoesAtTheStayDelay) {
  const bool wind = GetParam();
  play([wind](game::LevelController& l) {
    l.wind = wind;
    l.rain = !wind;
  });
  const size_t effect = wind ? 0 : 1;
  const char* clipName = wind ? "wind" : "rain";
  auto effectsOn = [&] {
    return gc().weather[0]->child(effect).activeSelf() &&
           gc().weather[1]->child(effect).activeSelf();
  };
  auto playing = [&] {
    return sound->weather->clipPlaying() && sound->weather->clip() == clip(clipName);
  };
  gc().weatherTimer = 0;
  runFor(9.9);
  EXPECT_FALSE(effectsOn());
  EXPECT_FALSE(sound->weather->playing());
  runFor(0.2);  // W reaches D = 10
  EXPECT_TRUE(effectsOn());
  EXPECT_TRUE(playing());
  EXPECT_FALSE(gc().weather[0]->child(1 - effect).activeSelf()) << "only the level's kind";
  runFor(2.0);
  EXPECT_LT(sound->weather->time(), 2.3) << "the sound plays on, not restarted";
  EXPECT_GT(sound->weather->time(), 1.9);
  runFor(8.0);  // W reaches S = 20
  EXPECT_FALSE(effectsOn());
  EXPECT_FALSE(sound->weather->playing());
  EXPECT_LT(gc().weatherTimer, 0.2f);
  runFor(9.8);  // the next dry spell
  EXPECT_FALSE(effectsOn());
  runFor(0.3);
  EXPECT_TRUE(effectsOn());
  EXPECT_TRUE(playing());
}

INSTANTIATE_TEST_SUITE_P(WindAndRain, WeatherCycle, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& p) {
                           return p.param ? "Wind" : "Rain";
                         });

TEST_F(LevelLoop, PermanentWeatherIsOnFromTheStartAndNeverSwitchedOff) {
  play([this](game::LevelController& l) {
    l.rain = true;
    l.weatherAlwaysOn = true;
    sound->weather->setLoop(true);
  });
  EXPECT_TRUE(gc().weather[0]->child(1).activeSelf());
  EXPECT_TRUE(sound->weather->clipPlaying());
  EXPECT_EQ(sound->weather->clip(), clip("rain"));
  runFor(45);
  EXPECT_TRUE(gc().weather[1]->child(1).activeSelf());
  EXPECT_TRUE(sound->weather->clipPlaying());
  EXPECT_GT(gc().weatherTimer, 45) << "the cycle's timer keeps growing";
}

TEST_F(LevelLoop, ADryLevelLeavesTheWeatherAlone) {
  play({});
  runFor(25);
  for (const auto& w : gc().weather) {
    EXPECT_FALSE(w->child(0).activeSelf());
    EXPECT_FALSE(w->child(1).activeSelf());
  }
  EXPECT_FALSE(sound->weather->playing());
  EXPECT_LT(gc().weatherTimer, 6) << "reset at the stay delay all the same";
}

TEST_F(LevelLoop, RefuelCostsAHundredCoinsAndAddsTwentyUnits) {
  play({});
  vehicle().setFuelTank(5);
  gc().fuelPopUp->setActive(true);
  game::GameConstants::TotalCoins(99);
  gc().Refuel();
  EXPECT_EQ(coins(), 99);
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 5);
  EXPECT_TRUE(shown(gc().fuelPopUp)) << "too few coins: nothing at all";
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

TEST_F(LevelLoop, ClosingTheRefuelPanelFailsForLackOfFuel) {
  play({});
  gc().fuelPopUp->setActive(true);
  gc().CloseRefuelPopup();
  EXPECT_FALSE(shown(gc().fuelPopUp));
  EXPECT_EQ(text(gc().failTxt), "No Fuel");
  EXPECT_TRUE(shown(gc().fail));
  EXPECT_FALSE(shown(gc().bus)) << "HideAll";
}

TEST_F(LevelLoop, TheRouteArrowsChangeColourAndCrawlEveryHalfSecond) {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
  choose(0, 0);
  build([&](GameplayController& g) {
    g.arrowColors = {red, green, blue};
    g.arrowMat = std::make_shared<engine::Material>("Arrows");
  });
  frame();
  runFor(0.45);
  EXPECT_EQ(gc().arrowColorIndex, 0);
  runFor(0.1);
  EXPECT_EQ(gc().arrowColorIndex, 1);
  EXPECT_EQ(gc().arrowMat->color("_BaseColor"), green);
  EXPECT_EQ(gc().parkingFiller->color, green);
  runFor(1.0);
  EXPECT_EQ(gc().arrowColorIndex, 0) << "after the last comes the first";
  EXPECT_EQ(gc().arrowMat->color("_BaseColor"), red);
  const float offset = gc().arrowMat->textureOffset("_BaseMap").x;
  EXPECT_NEAR(offset, -static_cast<float>(engine().clock().gameTime()), 0.05);
}

TEST_F(LevelLoop, MuramatSwitchesDamageOffOnEveryBus) {
  play({});
  gc().Muramat();
  EXPECT_FALSE(vehicle().damageEnabled());
  EXPECT_TRUE(log().contains("Muramat done 0"));
}

}  // namespace
