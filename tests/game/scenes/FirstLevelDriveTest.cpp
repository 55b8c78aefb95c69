#include <gtest/gtest.h>

#include <string>

#include "app/bot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"

namespace {

// Drives passenger transport level 1 from the objective to the win screen with the autopilot,
// pressing only what a player would.
class FirstLevelDrive : public testing_support::EngineTest {
 protected:
  static constexpr float kStep = 1.0f / 30;

  void SetUp() override {
    static const game::GameContent content = game::loadGameContent(R62_CONTENT_DIR);
    engine().scenes().registerScene(1, "MainMenu", [](engine::Engine&) {});
    game::registerGameScenes(engine(), content);
    store().setInt(game::GameConstants::currentMode, 0);
    store().setInt(game::GameConstants::currentLevel, 0);
    engine().scenes().load(2);
    runFor(2.5, kStep);
  }

  // Presses the named button once it can be pressed, within `seconds`.
  void press(const char* path, double seconds = 10) {
    for (double t = 0; t < seconds; t += kStep) {
      if (auto* o = engine().find(path))
        if (auto* b = o->getComponent<engine::Button>(); b != nullptr && b->click()) return;
      frame(kStep);
    }
    FAIL() << "could not press " << path;
  }

  void driveTo(engine::SceneObject& target, double seconds) {
    auto* bus = app::playerBus(engine());
    ASSERT_NE(bus, nullptr);
    app::Autopilot pilot(engine(), *bus, target.transform().position());
    for (double t = 0; t < seconds; t += kStep) {
      const auto state = pilot.step();
      if (state == app::Autopilot::State::Arrived || state == app::Autopilot::State::NoControl)
        return;
      ASSERT_EQ(state, app::Autopilot::State::Driving) << app::Autopilot::describe(state);
      frame(kStep);
    }
    FAIL() << "not there after " << seconds << " s, " << pilot.distance() << " m to go";
  }

  game::LevelController& level() { return *game::LevelController::instance.get(); }
};

TEST_F(FirstLevelDrive, BoardAtTheFirstStopAlightAtTheSecondAndWin) {
  const int coins = game::GameConstants::TotalCoins();
  press(game::hud::kObjectiveOk);
  press(game::hud::kStartEngine);
  driveTo(*level().innerLevel[0].parking, 60);
  press(game::hud::kOpenDoors);      // open: the passengers walk in
  press(game::hud::kOpenDoors, 30);  // shown again once all sit: close
  press(game::hud::kObjectiveOk, 10);
  ASSERT_EQ(level().innerLevel.size(), 2u);
  EXPECT_EQ(level().innerLevelIndex, 1);
  driveTo(*level().innerLevel[1].parking, 90);
  press(game::hud::kOpenDoors);      // open: the passengers walk out and pay
  press(game::hud::kOpenDoors, 30);  // shown again once the bus is empty: close
  runFor(3, kStep);
  EXPECT_TRUE(game::GameplayController::instance->levelCompleted);
  EXPECT_GE(game::GameConstants::TotalCoins(), coins + 30);  // three fares at least
}

}  // namespace
