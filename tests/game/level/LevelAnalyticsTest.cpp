/*
 * Checks which analytics events a level run sends, and in what order, by reading them back from a
 * local provider. The fixture registers the providers and creates the service object before a test
 * builds the gameplay screen, so the start event is already recorded. Tests compare the whole
 * event list, which makes an unexpected extra event fail as well as a missing one.
 */
#include <memory>
#include <vector>

#include "game/level/GameplayScene.h"
#include "game/services/CSUtility.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalVantor.h"

namespace {

using Sent = platform::LocalVantor::SentEvent;

struct ModeEvents {
  int mode;
  // The three strings are the event's name, its parameter's name and that parameter's value; the
  // last two are empty for a mode without levels.
  Sent start;
  std::vector<Sent> restart;  // empty: none
};

// The level run's analytics events, sent through the service object to the local provider.
class LevelAnalytics : public level_test::GameplayTest,
                       public testing::WithParamInterface<ModeEvents> {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    vantor = std::make_shared<platform::LocalVantor>(engine());
    vantor->serve({.seconds = 0});
    engine().provide<platform::Vantor>(vantor);
    engine().provide<platform::AdNetwork>(std::make_shared<platform::LocalAdNetwork>(engine()));
    engine().createObject("CSUtility").addComponent<game::CSUtility>();
  }
  std::shared_ptr<platform::LocalVantor> vantor;
};

TEST_P(LevelAnalytics, StartAndRestartAreLoggedWithTheLevelNumberWhereTheModeHasLevels) {
  const ModeEvents& m = GetParam();
  // Index 6 is logged as level "7", since the events count from one. addLevel() with index 6 also
  // fills the mode with the switched-off levels 0 to 5 before it.
  choose(m.mode, 6);
  addLevel(m.mode, 6, {});
  build();
  startLevel();
  // Stops here if the service is not ready, before the event lists are compared.
  ASSERT_TRUE(game::CSUtility::Instance()->_VantorOkToUse);
  EXPECT_EQ(vantor->events(), std::vector<Sent>{m.start});
  gc().Restart();
  std::vector<Sent> expected{m.start};
  expected.insert(expected.end(), m.restart.begin(), m.restart.end());
  EXPECT_EQ(vantor->events(), expected);
}

// Modes 2 and 5 send no level number, and mode 3 logs its start but no restart.
INSTANTIATE_TEST_SUITE_P(
    Modes, LevelAnalytics,
    testing::Values(
        ModeEvents{0,
                   {"PassengerTransportStart", "LevelNo", "7"},
                   {{"PassengerTransportRestart", "LevelNo", "7"}}},
        ModeEvents{
            1, {"ParkingArenaStart", "LevelNo", "7"}, {{"ParkingArenaRestart", "LevelNo", "7"}}},
        ModeEvents{2, {"FreeToDriveStart", "", ""}, {{"FreeToDriveRestart", "", ""}}},
        ModeEvents{3, {"LicenseRenewalStart", "LevelNo", "7"}, {}},
        ModeEvents{4, {"CityModeStart", "LevelNo", "7"}, {{"CityModeRestart", "LevelNo", "7"}}},
        ModeEvents{5, {"CityTourStart", "", ""}, {{"CityTourRestart", "", ""}}}));

TEST_F(LevelAnalytics, FailureAndCompletionAreLoggedOnlyInModesWithLevels) {
  choose(4, 2);
  addLevel(4, 2, {});
  build();
  startLevel();
  // Failure and completion are both called on one run, so the list also shows that a failure does
  // not suppress the later completion event. Index 2 becomes "3".
  gc().LevelFail();
  gc().LevelComplete();
  EXPECT_EQ(vantor->events(), (std::vector<Sent>{{"CityModeStart", "LevelNo", "3"},
                                                 {"CityModeFailed", "LevelNo", "3"},
                                                 {"CityModeCompleted", "LevelNo", "3"}}));
}

TEST_F(LevelAnalytics, ModesWithoutLevelsSwitchOnNoLevelChild) {
  choose(2, 0);
  addLevel(2, 0, {});
  build([this](game::GameplayController& g) {
    // The image is created switched on, so finding it hidden later proves that starting the level
    // hid it.
    g.destinationImage = engine().createObject("Destination").addComponent<engine::Image>();
  });
  startLevel();
  EXPECT_TRUE(modeObjects[2]->activeSelf());
  // The mode object is switched on, but the level placed under it stays off, as addLevel() left
  // it.
  EXPECT_FALSE(modeObjects[2]->child(0).activeSelf());
  EXPECT_FALSE(shown(gc().destinationImage));
  gc().LevelComplete();
  EXPECT_EQ(vantor->eventCount("FreeToDriveStart"), 1u);
  EXPECT_EQ(vantor->events().size(), 1u) << "no completion event";
}

}  // namespace
