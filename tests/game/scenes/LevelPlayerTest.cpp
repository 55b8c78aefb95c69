/*
 * Plays the first passenger level after spoiling one thing in it, and checks how the level player
 * reports an end that is no win. SetUp builds the level, so each test makes its change before
 * play() begins.
 */
#include <gtest/gtest.h>

#include "app/bot/LevelPlayer.h"
#include "engine/ui/Button.h"
#include "game/level/LevelController.h"
#include "game/scenes/HudPaths.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using Outcome = app::LevelPlayer::Outcome;

// The ends other than a win, on the first passenger level.
class LevelPlayerTest : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    play(0, 0);
  }
};

TEST_F(LevelPlayerTest, ALostLevelIsAFailureWithTheFailPanelsReason) {
  auto& level = *game::LevelController::instance;
  level.timeLimit = true;
  level.totalTime = 4;  // runs out on the first leg
  const auto r = app::LevelPlayer(engine()).play();
  EXPECT_EQ(r.outcome, Outcome::Failed) << r.text;
  EXPECT_EQ(r.text, "Time Ran Out");
  EXPECT_EQ(r.last.leg, 1);
}

TEST_F(LevelPlayerTest, AButtonThatNeverWorksLeavesItStuckSayingWhere) {
  // The objective can then not be confirmed, so the player gives up after its wait; the text must
  // name the leg and the step.
  engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->interactable = false;
  const auto r = app::LevelPlayer(engine()).play();
  EXPECT_EQ(r.outcome, Outcome::Stuck);
  EXPECT_EQ(r.text, "leg 1/2, reading the objective: waited 15 s for the objective's OK button");
}

}  // namespace
