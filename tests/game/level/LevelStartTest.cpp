#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "game/level/GameplayScene.h"

namespace {

using game::GameplayController;
using game::LevelController;

class LevelStart : public level_test::GameplayTest {
 protected:
  engine::RigidBody& body() { return *bus->getComponent<engine::RigidBody>(); }
};

TEST_F(LevelStart, LoadsForTwoSecondsThenStartsTheChosenLevelAndShowsItsObjective) {
  choose(0, 2);
  store().setString("PlayerName", "Ada");
  addLevel(0, 2, [](LevelController& l) { l.innerLevel[0].objectiveText = "Pick up the class"; });
  engine::Handle<engine::Text> nameLabel;
  build([&](GameplayController& g) {
    nameLabel = label("PlayerNameLabel", nullptr, true);
    g.playerNameTexts.push_back(nameLabel);
    g.numberOfPassengers = 4;
  });
  frame();
  EXPECT_EQ(store().getInt("First Time", 0), 1);
  EXPECT_EQ(gc().currentMode, 0);
  EXPECT_EQ(gc().currentLevel, 2);
  EXPECT_EQ(text(gc().levelName), "Level 3");
  EXPECT_EQ(text(gc().numberOfPassengerTxt), "4");
  EXPECT_EQ(text(nameLabel), "Ada");
  EXPECT_EQ(gc().bus.get(), bus);
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_FALSE(LevelController::instance);
  runFor(1.9);
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_FALSE(shown(gc().objective));
  runFor(0.15);
  EXPECT_FALSE(shown(gc().loading));
  EXPECT_TRUE(modeObjects[0]->activeSelf());
  EXPECT_TRUE(modeObjects[0]->child(2).activeSelf());
  EXPECT_FALSE(modeObjects[0]->child(0).activeSelf());
  ASSERT_TRUE(LevelController::instance);
  EXPECT_EQ(&LevelController::instance->object(), &modeObjects[0]->child(2));
  EXPECT_TRUE(shown(gc().objective));
  EXPECT_EQ(text(gc().objectiveText), "Pick up the class");
}

class LevelNames : public level_test::GameplayTest,
                   public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(LevelNames, FollowTheMode) {
  choose(GetParam().first, 4);
  build([](GameplayController& g) { g.levelName->text = "as configured"; });
  EXPECT_EQ(text(gc().levelName), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelNames,
                         testing::Values(std::pair{0, "Level 5"}, std::pair{1, "Level 5"},
                                         std::pair{2, "Hillway Tour"},
                                         std::pair{3, "as configured"}, std::pair{4, "Level 5"},
                                         std::pair{5, "Free Mode"}));

TEST_F(LevelStart, ConfirmingTheFirstLegPlacesTheBusAndWaitsForTheStartButton) {
  choose(0, 0);
  addLevel(0, 0, [](LevelController& l) {
    l.spawnpoint->transform().setPosition({5, 0.6f, 20});
    l.spawnpoint->transform().setEulerAngles({0, 90, 0});
  });
  build();
  startLevel();
  EXPECT_FALSE(busManager->startButton->activeSelf());
  gc().OkButtonPressed();
  EXPECT_NEAR(bus->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(bus->transform().position().z, 20, 1e-4);
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_TRUE(shown(gc().objective)) << "hidden 0.1 s later";
  engine().clock().setTimeScale(0);  // the delayed calls run on real time
  runFor(0.15);
  EXPECT_FALSE(shown(gc().objective));
  EXPECT_TRUE(busManager->startButton->activeSelf());
  engine().clock().setTimeScale(1);
  body().setKinematic(true);
  busManager->StartEngine();
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_FALSE(body().isKinematic());
  EXPECT_FALSE(busManager->startButton->activeSelf());
  EXPECT_TRUE(shown(gc().busCanvas));
}

TEST_F(LevelStart, ABrakeFailureLevelStartsItsEngineAtOnceAndHidesTheBrakes) {
  choose(4, 0);
  addLevel(4, 0, [](LevelController& l) { l.brakesFail = true; });
  build();
  busManager->speedText = label("SpeedText", &engine().createObject("Speedo"), true);
  startLevel();
  gc().OkButtonPressed();
  EXPECT_TRUE(vehicle().engineRunning());
  runFor(0.5);
  EXPECT_FALSE(busManager->startButton->activeSelf());
  EXPECT_FALSE(shown(gc().Break));
  EXPECT_FALSE(busManager->speedText->object().parent()->activeSelf());
  EXPECT_FALSE(busManager->cruise->activeSelf());
  EXPECT_EQ(sound->bg->clip(), sound->panic);
  EXPECT_FLOAT_EQ(sound->bg->volume(), 0.3f);
  EXPECT_TRUE(gc().brakesFailed()) << "no random voice-overs";
}

TEST_F(LevelStart, TheRaceCountdownNeverShowsGo) {
  choose(0, 0);
  engine::SceneObject* opponent = nullptr;
  addLevel(0, 0, [&](LevelController& l) {
    l.isRace = true;
    l.countDown = 3;
    opponent = &testing_support::buildBus(engine(), {10, 0.6f, 0});
    opponent->setTag("BusAI");
    l.busAI = opponent;
  });
  build();
  startLevel();
  auto* rival = opponent->getComponent<engine::VehicleController>();
  EXPECT_FALSE(rival->canControl());
  EXPECT_FALSE(vehicle().canControl());
  EXPECT_TRUE(shown(gc().racePosition));
  EXPECT_FALSE(shown(gc().busCanvas));
  gc().OkButtonPressed();
  EXPECT_TRUE(shown(gc().raceCountdown));
  std::vector<std::string> seen;
  bool goSeen = false;
  for (int i = 0; i < 60 * 5; ++i) {
    frame();
    if (!shown(gc().raceCountdown)) continue;
    goSeen = goSeen || text(gc().raceCountdown) == "GO";
    if (seen.empty() || seen.back() != text(gc().raceCountdown))
      seen.push_back(text(gc().raceCountdown));
    if (i == 60 * 3 - 10) {
      EXPECT_FALSE(vehicle().canControl()) << "not before the third second";
    }
  }
  EXPECT_FALSE(goSeen);
  EXPECT_EQ(seen, (std::vector<std::string>{"READY", "2", "1"}));
  EXPECT_TRUE(rival->canControl());
  EXPECT_TRUE(rival->engineRunning());
  EXPECT_TRUE(vehicle().canControl());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(level().isCalling("StartRaceDelay")) << "cancelled a second after the start";
  EXPECT_EQ(level().countDown, -1);
}

TEST_F(LevelStart, AStartingCutsceneRunsOnRealTimeBeforeTheObjective) {
  choose(1, 0);
  addLevel(1, 0, [&](LevelController& l) {
    l.startingCutscene = panel("Intro");
    l.afterStartingCutscene = panel("AfterIntro");
    l.startingCutsceneDuration = 3;
  });
  build();
  startLevel();
  EXPECT_TRUE(level().startingCutscene->activeSelf());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().objective));
  engine().clock().setTimeScale(0);
  runFor(3.0);
  EXPECT_FALSE(level().startingCutscene->activeSelf());
  EXPECT_TRUE(level().afterStartingCutscene->activeSelf());
  EXPECT_TRUE(shown(gc().objective));
}

TEST_F(LevelStart, OutsidePassengerAndCityModesALegSetsUpNoRoute) {
  choose(1, 0);
  addLevel(1, 0, [&](LevelController& l) {
    l.innerLevel[0].parking = panel("Bay");
    l.timeLimit = true;
    l.totalTime = 30;
  });
  build();
  startLevel();
  gc().OkButtonPressed();
  EXPECT_FALSE(level().innerLevel[0].parking->activeSelf());
  EXPECT_FALSE(shown(gc().arrow));
  EXPECT_FALSE(shown(level().timeText)) << "the timer widget stays hidden";
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(vehicle().engineRunning()) << "the player starts the engine";
  const float started = level().totalTime;
  runFor(1);
  EXPECT_NEAR(level().totalTime, started - 1, 0.02) << "the timer still runs";
}

TEST_F(LevelStart, ALowFuelRepairLevelGetsItsStationLegAndHalfHealth) {
  choose(0, 0);
  addLevel(0, 0, [&](LevelController& l) {
    l.IsRepairLevel = true;
    l.lowFuel = true;
    l.fuel = 12;
    l.innerLevel.push_back({"", nullptr, {}});
    l.stationInnerLevelIndex = 1;
    l.waypoints = panel("StationPath");
  });
  build([&](GameplayController& g) {
    g.repairStation = panel("RepairStation");
    g.fuelStation = panel("FuelStation");
  });
  startLevel();
  EXPECT_EQ(busManager->engineCurrentHealth, 50);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 0.5f);
  EXPECT_TRUE(level().waypoints->activeSelf());
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), 12);
  // Both stations claim the same leg; the fuel station is set last.
  EXPECT_EQ(level().innerLevel[1].parking, gc().fuelStation);
}

TEST_F(LevelStart, ThePresentationHooksReachTheController) {
  choose(0, 0);
  addLevel(0, 0, [](LevelController& l) { l.brakesFail = true; });
  build([this](GameplayController& g) {
    g.randomVoiceovers = engine().createObject("Voices");
    g.randomVoiceoverDelay = 12;
  });
  const auto* hooks = engine().findObjectOfType<game::GameplayHooks>(true);
  ASSERT_NE(hooks, nullptr);
  EXPECT_EQ(hooks->objectiveOkButton(), gc().objectiveOkButton.get());
  auto* voices = engine().findObjectOfType<game::RandomVoiceoverHost>();
  ASSERT_NE(voices, nullptr);
  EXPECT_EQ(voices->voiceoverHolder(), gc().randomVoiceovers.get());
  EXPECT_EQ(voices->voiceoverDelay(), 12);
  EXPECT_FALSE(voices->brakesFailed()) << "no level runs yet";
  startLevel();
  EXPECT_TRUE(voices->brakesFailed());
  EXPECT_NEAR(voices->voiceoverTimer(), 0.05, 0.04) << "advanced every frame once a level runs";
}

TEST_F(LevelStart, ASecondControllerRemovesItself) {
  choose(0, 0);
  build();
  frame();
  auto& other = engine().createObject("SecondGameplay");
  other.addComponent<GameplayController>();
  frame();
  EXPECT_EQ(GameplayController::instance.get(), controller);
  EXPECT_EQ(engine().findAnyByName("SecondGameplay"), nullptr);
}

}  // namespace

namespace {

// Every reference of the gameplay screen may be left unset by scene data: nothing may crash.
class BareController : public testing_support::EngineTest {};

TEST_F(BareController, EveryHandlerToleratesMissingReferences) {
  auto& g = engine().createObject("Gameplay").addComponent<GameplayController>();
  engine().createObject("BusManager").addComponent<game::BusManager>();
  auto& levelObject = engine().createObject("Level");
  levelObject.setActive(false);
  auto& lc = levelObject.addComponent<LevelController>();
  lc.innerLevel.push_back({"Go", nullptr, {}});
  lc.isRace = true;
  lc.timeLimit = true;
  lc.totalTime = 0.5f;
  lc.IsRepairLevel = lc.IsWashLevel = lc.lowFuel = true;
  lc.wind = true;
  runFor(2.1);
  levelObject.setActive(true);
  const std::vector<std::function<void()>> handlers = {
      [&] { g.StartGame(); },
      [&] { g.ShowObjective(); },
      [&] { g.OkButtonPressed(); },
      [&] { g.DetachTrailerButtonStatus(true); },
      [&] { g.Refuel(); },
      [&] { g.AddFuelToTank(); },
      [&] { g.WatchVideoFuel(); },
      [&] { g.Pause(); },
      [&] { g.Resume(); },
      [&] { g.HideAll(); },
      [&] { g.ShowAll(); },
      [&] { g.DOFade(0.5f); },
      [&] { g.Muramat(); },
      [&] { g.OpenDoors(); },
      [&] { g.SkipPassengerONandOFF(); },
      [&] { g.StartDriveAfterRefreshment(); },
      [&] { g.CheckAllPassengerAboard(); },
      [&] { g.MakeReport(); },
      [&] { g.WatchVideoToDoubleCash(true); },
      [&] { g.VideoWatchedToDoubleCash(); },
      [&] { g.UnlockPopupOK(); },
      [&] { g.Continue(); },
      [&] { g.ShowLicense(); },
      [&] { g.OpenGift(); },
      [&] { g.LevelComplete(); },
      [&] { g.DropComplete(); },
      [&] { g.CloseRefuelPopup(); },
      [&] { lc.StartRaceDelay(); },
      [&] { game::BusManager::instance->StartEngine(); },
      [&] { game::BusManager::instance->StartCruise(); },
      [&] { game::BusManager::instance->CruiseButtonClicked(); },
      [&] { game::BusManager::instance->SelectStation(3); },
  };
  for (const auto& handler : handlers) {
    handler();
    frame();
  }
  runFor(12);
  EXPECT_TRUE(g.levelCompleted);
  g.Next();
  g.Restart();
  g.PlayUnlockedMode();
  g.Home();
  frame();
}

}  // namespace
