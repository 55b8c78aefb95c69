/*
 * Follows a level from the loading screen to the moment the player can drive, for ordinary, race,
 * repair, low-fuel and brake-failure levels. The controller reads the chosen mode and level from
 * the store, shows the loading screen for two seconds and then switches on the matching level
 * object. Confirming the objective places the bus, and the engine starts by button, at once or
 * after a countdown, depending on the level. The last part calls the handlers on a controller with
 * no screen or bus behind it, to show that unset references are tolerated.
 */
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "support/ShippedGameplay.h"

namespace {

using game::GameplayController;
using game::LevelController;

class LevelStart : public gameplay_test::GameplayTest {
 protected:
  engine::RigidBody& body() { return *bus->getComponent<engine::RigidBody>(); }
  // Indexes into the shipped content, not the running scene, so it can be used before build(). The
  // values must be valid, as they are cast without a check.
  const game::LevelContent& shipped(int mode, int index) {
    return content().modes[static_cast<size_t>(mode)].levels[static_cast<size_t>(index)];
  }
};

TEST_F(LevelStart, LoadsForTwoSecondsThenStartsTheChosenLevelAndShowsItsObjective) {
  choose(0, 2);
  // Stored before the build so that the name is there when the screen is filled in.
  store().setString("PlayerName", "Ada");
  build();
  frame();
  EXPECT_EQ(store().getInt("First Time", 0), 1);
  EXPECT_EQ(gc().currentMode, 0);
  EXPECT_EQ(gc().currentLevel, 2);
  EXPECT_EQ(text(gc().levelName), "Level 3");
  EXPECT_EQ(text(gc().numberOfPassengerTxt), std::to_string(gc().numberOfPassengers));
  EXPECT_EQ(at<engine::Text>(game::hud::kCompletePlayerName).text, "Ada");
  EXPECT_EQ(gc().bus.get(), bus);
  EXPECT_TRUE(shown(gc().loading));
  // No level is current while loading, so level() is of no use before this point has passed.
  EXPECT_FALSE(LevelController::instance);
  // Together with the frame above this stays just under two seconds. The 0.15 that follows goes
  // just past them.
  runFor(1.9);
  EXPECT_TRUE(shown(gc().loading));
  EXPECT_FALSE(shown(gc().objective));
  runFor(0.15);
  EXPECT_FALSE(shown(gc().loading));
  EXPECT_TRUE(modeObjects[0]->activeSelf());
  EXPECT_TRUE(modeObjects[0]->child(2).activeSelf());
  EXPECT_FALSE(modeObjects[0]->child(0).activeSelf());
  ASSERT_TRUE(LevelController::instance);
  // The current level must be the chosen child itself, not merely some active level.
  EXPECT_EQ(&LevelController::instance->object(), &modeObjects[0]->child(2));
  EXPECT_TRUE(shown(gc().objective));
  // The objective types itself out; OK comes with the last character.
  const std::string& objective = shipped(0, 2).legs[0].objective;
  // rfind with position 0 succeeds only when the shown text is a prefix of the objective. The size
  // check after it makes sure that the typing is still under way.
  EXPECT_EQ(objective.rfind(text(gc().objectiveText), 0), 0u) << text(gc().objectiveText);
  EXPECT_LT(text(gc().objectiveText).size(), objective.size());
  EXPECT_FALSE(shown(gc().objectiveOkButton));
  // An objective of 40 characters gets 2.8 seconds plus 0.2 to spare.
  runFor(0.07 * static_cast<double>(objective.size()) + 0.2);  // a character a beat, whole frames
  EXPECT_EQ(text(gc().objectiveText), objective);
  EXPECT_TRUE(shown(gc().objectiveOkButton));
}

// A stored level the mode lacks (a damaged store, a level since removed) must not leave every
// start without a level: numbered modes fall back to the last unlocked level, license renewal to
// the next grade's, and free-roaming modes keep what is stored.
TEST_F(LevelStart, AStoredLevelOutsideTheModeFallsBackWithAWarning) {
  // Each row gives the mode, the stored level, the key that decides the fallback with its value,
  // and the level expected to be played. An unlocked value of 99 is held to the last passenger
  // level, 19, and a license status of 3 to the last grade, 2. The final row shows that a level
  // the mode does have is kept even though only 3 is unlocked.
  const struct {
    int mode;
    int stored;
    const char* key;
    int keyValue;
    int played;
  } cases[] = {
      {0, 20, "UnlockedLevels0", 4, 4},  {0, 998, "UnlockedLevels0", 99, 19},
      {1, 10, "UnlockedLevels1", 2, 2},  {4, -3, "UnlockedLevels4", 0, 0},
      {3, 7, "LicenseStatus", 1, 1},     {3, 5, "LicenseStatus", 3, 2},
      {2, 7, "UnlockedLevels2", 0, 7},   {5, 4, "UnlockedLevels5", 0, 4},
      {0, 19, "UnlockedLevels0", 3, 19},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.stored));
    store().setInt(c.key, c.keyValue);
    choose(c.mode, c.stored);
    build();
    frame();
    // A difference between stored and played level means a fallback, and only then is the warning
    // expected.
    const bool fellBack = c.played != c.stored;
    EXPECT_EQ(gc().currentLevel, c.played);
    // The corrected level is written back, so the next start reads a valid one.
    EXPECT_EQ(store().getInt(game::GameConstants::currentLevel, -1), c.played);
    // The warning counts from one: a stored 20 is reported as level 21.
    EXPECT_EQ(log().mentions("Stored level " + std::to_string(c.stored + 1) + " is not one of"),
              fellBack);
    if (fellBack && c.mode != 2 && c.mode != 5) {
      // Runs past the two-second loading screen to see that the fallback level really starts.
      runFor(2.1);
      EXPECT_TRUE(modeObjects[static_cast<size_t>(c.mode)]
                      ->child(static_cast<size_t>(c.played))
                      .activeSelf());
    }
    // The rows share one store and one log. A key or warning left behind would change the result
    // of the next row.
    store().deleteKey(c.key);
    log().clear();
  }
}

// A pair of the mode and the label expected for it.
class LevelNames : public gameplay_test::GameplayTest,
                   public testing::WithParamInterface<std::pair<int, const char*>> {};

TEST_P(LevelNames, FollowTheMode) {
  // Index 4 becomes "Level 5" in the numbered modes, while modes 2 and 5 show a fixed name
  // whatever the index.
  choose(GetParam().first, 4);
  build();
  EXPECT_EQ(text(gc().levelName), GetParam().second);
}

// Mode 3 keeps the label as hud.json lays it out.
INSTANTIATE_TEST_SUITE_P(Modes, LevelNames,
                         testing::Values(std::pair{0, "Level 5"}, std::pair{1, "Level 5"},
                                         std::pair{2, "Hillway Tour"}, std::pair{3, "Level"},
                                         std::pair{4, "Level 5"}, std::pair{5, "Free Mode"}));

// Confirming only moves the bus to its spawn point. The engine stays off until the start button is
// used, and that button appears together with the hiding of the objective.
TEST_F(LevelStart, ConfirmingTheFirstLegPlacesTheBusAndWaitsForTheStartButton) {
  choose(0, 0);
  build();
  startLevel();
  EXPECT_FALSE(busManager->startButton->activeSelf());
  gc().OkButtonPressed();
  const engine::Vec3 spawn = level().spawnpoint->transform().position();
  EXPECT_NEAR(bus->transform().position().x, spawn.x, 1e-4);
  EXPECT_NEAR(bus->transform().position().z, spawn.z, 1e-4);
  EXPECT_FALSE(vehicle().engineRunning());
  EXPECT_TRUE(shown(gc().objective)) << "hidden 0.1 s later";
  engine().clock().setTimeScale(0);  // the delayed calls run on real time
  runFor(0.15);
  EXPECT_FALSE(shown(gc().objective));
  EXPECT_TRUE(busManager->startButton->activeSelf());
  engine().clock().setTimeScale(1);
  // Frozen by hand, so the check after StartEngine() shows that starting the engine also frees the
  // body.
  body().setKinematic(true);
  busManager->StartEngine();
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_FALSE(body().isKinematic());
  EXPECT_FALSE(busManager->startButton->activeSelf());
  EXPECT_TRUE(shown(gc().busCanvas));
}

// There is no start button to wait for here: OK starts the engine directly. The brake pedal, speed
// display and cruise control are hidden, and the panic music takes over.
TEST_F(LevelStart, ABrakeFailureLevelStartsItsEngineAtOnceAndHidesTheBrakes) {
  choose(0, 11);
  ASSERT_TRUE(shipped(0, 11).brakesFail);
  build();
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
  choose(0, 7);
  ASSERT_TRUE(shipped(0, 7).race && shipped(0, 7).race->countDown == 3);
  build();
  // The first number shown is the text laid out in the scene, not one written by the countdown, so
  // it is read before the level starts.
  const std::string configured = text(gc().raceCountdown);
  startLevel();
  auto* rival = level().busAI->getComponent<engine::VehicleController>();
  // Neither vehicle may move before the countdown ends, the rival included.
  EXPECT_FALSE(rival->canControl());
  EXPECT_FALSE(vehicle().canControl());
  // Switched on; it lies on the driving HUD, which shows once the race starts.
  EXPECT_TRUE(gc().racePosition->activeSelf());
  EXPECT_FALSE(shown(gc().busCanvas));
  gc().OkButtonPressed();
  EXPECT_TRUE(shown(gc().raceCountdown));
  std::vector<std::string> seen;
  bool goSeen = false;
  // Five seconds at 60 frames a second, which covers the three-second countdown and the second
  // after it.
  for (int i = 0; i < 60 * 5; ++i) {
    frame();
    if (!shown(gc().raceCountdown)) continue;
    goSeen = goSeen || text(gc().raceCountdown) == "GO";
    // Only changes are recorded, so each number is listed once however many frames it stays up.
    if (seen.empty() || seen.back() != text(gc().raceCountdown))
      seen.push_back(text(gc().raceCountdown));
    // Frame 170 is about 2.8 seconds in, just before control is handed over.
    if (i == 60 * 3 - 10) {
      EXPECT_FALSE(vehicle().canControl()) << "not before the third second";
    }
  }
  EXPECT_FALSE(goSeen);
  EXPECT_EQ(seen, (std::vector<std::string>{configured, "2", "1"}));
  EXPECT_TRUE(rival->canControl());
  EXPECT_TRUE(rival->engineRunning());
  EXPECT_TRUE(vehicle().canControl());
  EXPECT_TRUE(vehicle().engineRunning());
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(level().isCalling("StartRaceDelay")) << "cancelled a second after the start";
  // The count goes from 3 through 2, 1 and 0 to -1. The race starts at 0, and the step to -1 is
  // the one that ends the repeating call.
  EXPECT_EQ(level().countDown, -1);
}

// The content carries no starting cut-scene: the test gives the shipped level one.
TEST_F(LevelStart, AStartingCutsceneRunsOnRealTimeBeforeTheObjective) {
  choose(1, 0);
  build();
  // The fields are set on the level object before startLevel(), since the cut-scene is chosen as
  // the level starts.
  auto& lc = *modeObjects[1]->child(0).getComponent<LevelController>();
  lc.startingCutscene = panel("Intro");
  lc.afterStartingCutscene = panel("AfterIntro");
  lc.startingCutsceneDuration = 3;
  startLevel();
  EXPECT_TRUE(level().startingCutscene->activeSelf());
  EXPECT_FALSE(shown(gc().busCanvas));
  EXPECT_FALSE(shown(gc().objective));
  // The clock is stopped on purpose: the three seconds must still pass and bring up the objective.
  engine().clock().setTimeScale(0);
  runFor(3.0);
  EXPECT_FALSE(level().startingCutscene->activeSelf());
  EXPECT_TRUE(level().afterStartingCutscene->activeSelf());
  EXPECT_TRUE(shown(gc().objective));
}

TEST_F(LevelStart, OutsidePassengerAndCityModesALegSetsUpNoRoute) {
  // Mode 1 stands for the modes without a route: no arrow, no timer and no switching of the leg's
  // parking bay.
  choose(1, 4);
  EXPECT_FALSE(shipped(1, 4).timeLimit) << "the mode hides the timer: no limit to run out unseen";
  build();
  startLevel();
  // The arena shows its bay from the start; the leg must not switch it on again.
  level().innerLevel[0].parking->setActive(false);
  gc().OkButtonPressed();
  EXPECT_FALSE(level().innerLevel[0].parking->activeSelf());
  EXPECT_FALSE(shown(gc().arrow));
  EXPECT_FALSE(shown(level().timeText)) << "the timer widget stays hidden";
  // The driving controls come up at once, unlike on a first passenger leg, where they follow the
  // start of the engine.
  EXPECT_TRUE(shown(gc().busCanvas));
  EXPECT_FALSE(vehicle().engineRunning()) << "the player starts the engine";
}

// Health starts at 50, shown as a half-filled bar. The second leg's parking spot is replaced by
// the repair station, so the route leads there.
TEST_F(LevelStart, ARepairLevelGetsItsStationLegAndHalfHealth) {
  choose(0, 10);
  ASSERT_TRUE(shipped(0, 10).repair);
  build();
  startLevel();
  EXPECT_EQ(busManager->engineCurrentHealth, 50);
  EXPECT_FLOAT_EQ(busManager->engineHealthFiller->fillAmount(), 0.5f);
  EXPECT_TRUE(level().waypoints->activeSelf());
  EXPECT_EQ(level().innerLevel[1].parking, gc().repairStation);
}

// The loader refuses a repair level with low fuel; the test makes the shipped low-fuel level one.
TEST_F(LevelStart, ALowFuelRepairLevelGivesItsStationLegToTheFuelStation) {
  choose(0, 4);
  const game::LevelContent& l = shipped(0, 4);
  ASSERT_TRUE(l.lowFuel);
  build();
  // Changed before startLevel(), because the start is when health and stations are set up.
  modeObjects[0]->child(4).getComponent<LevelController>()->IsRepairLevel = true;
  startLevel();
  EXPECT_EQ(busManager->engineCurrentHealth, 50);
  EXPECT_TRUE(level().waypoints->activeSelf());
  // The repair setup must not disturb the low fuel that the content gives the level.
  EXPECT_FLOAT_EQ(vehicle().fuelTank(), l.fuel);
  // Both stations claim the same leg; the fuel station is set last.
  ASSERT_TRUE(gc().fuelStation);
  EXPECT_EQ(level().innerLevel[static_cast<size_t>(l.fuelLeg)].parking, gc().fuelStation);
}

TEST_F(LevelStart, ThePresentationHooksReachTheController) {
  choose(0, 11);
  build();
  const auto* hooks = engine().findObjectOfType<game::GameplayHooks>(true);
  ASSERT_NE(hooks, nullptr);
  EXPECT_EQ(hooks->objectiveOkButton(), gc().objectiveOkButton.get());
  auto* voices = engine().findObjectOfType<game::RandomVoiceoverHost>();
  ASSERT_NE(voices, nullptr);
  ASSERT_TRUE(gc().randomVoiceovers);
  EXPECT_EQ(voices->voiceoverHolder(), gc().randomVoiceovers.get());
  EXPECT_EQ(voices->voiceoverDelay(), content().gameplay.randomVoiceoverDelay);
  // The chosen level has failing brakes, but the host reports them only once that level is
  // running.
  EXPECT_FALSE(voices->brakesFailed()) << "no level runs yet";
  startLevel();
  EXPECT_TRUE(voices->brakesFailed());
  // The accepted range is 0.01 to 0.09 seconds: the timer has begun to move, but did not count the
  // loading time.
  EXPECT_NEAR(voices->voiceoverTimer(), 0.05, 0.04) << "advanced every frame once a level runs";
}

// The first controller stays the shared instance. The newcomer's whole object is gone after one
// frame, not just its component.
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
  // Only the controller, the bus manager and one level exist here. Screen, bus, stations and
  // sounds are all absent.
  auto& g = engine().createObject("Gameplay").addComponent<GameplayController>();
  engine().createObject("BusManager").addComponent<game::BusManager>();
  auto& levelObject = engine().createObject("Level");
  // Kept inactive while its fields are filled in, so the level does not start half configured.
  levelObject.setActive(false);
  auto& lc = levelObject.addComponent<LevelController>();
  // A single leg with no parking object, so code that follows the current leg meets a null target.
  lc.innerLevel.push_back({"Go", nullptr, {}});
  // The flags are switched on together to send the level's start through as many optional branches
  // as possible, each without the objects it would use.
  lc.isRace = true;
  lc.timeLimit = true;
  lc.totalTime = 0.5f;
  lc.IsRepairLevel = lc.IsWashLevel = lc.lowFuel = true;
  lc.wind = true;
  // Lets the two seconds of loading run out before the level is switched on.
  runFor(2.1);
  levelObject.setActive(true);
  // The handlers share one controller and run in this order, so each meets the state that the ones
  // before it left behind. The calls that end the level come late for that reason.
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
    // A frame after each handler lets its follow-up work run before the next call.
    frame();
  }
  // Longer than the five seconds of win screen and four of report together, so the delayed steps
  // also run without their objects.
  runFor(12);
  EXPECT_TRUE(g.levelCompleted);
  // The calls that leave the level are kept out of the list and come last, followed by a single
  // frame.
  g.Next();
  g.Restart();
  g.PlayUnlockedMode();
  g.Home();
  frame();
}

}  // namespace
