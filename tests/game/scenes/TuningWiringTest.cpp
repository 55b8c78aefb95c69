/*
 * Copies the shared game content, overwrites its gameplay numbers, and registers the menu and game
 * scenes from the copy. Loading a level then builds the live components, and the test compares
 * their fields with the numbers put in. The controller and the bus manager are reached through
 * their static instances, the fare and toll holders by a search for their type. The numbers are
 * all changed before registration, so the builders work from the tuned set.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/bus/BusManager.h"
#include "game/level/GameplayController.h"
#include "game/level/TriggerHandler.h"
#include "game/passengers/NPCDisable.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MenuScene.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

// Every tuning number given in gameplay.json reaches the component that uses it: each is set to
// a value no built-in default has, and the built scene must carry that value.
class TuningWiringTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    // This is a copy: content() hands out one object shared by the whole program, and the changes
    // below must not reach other tests.
    tuned_ = scene_test::content();
    game::GameplayContent& g = tuned_.gameplay;
    g.fuelPrice = 111;
    g.fuelBought = 7;
    g.licenseReward = 1234;
    g.doubleLicenseReward = 2345;
    g.seatBeltFineCoins = 31;
    g.fuelUnitCoins = 3;
    g.hitCoins = 17;
    g.secondsPerTimeCoin = 6;
    g.speedStarCoins = 41;
    g.lowestToll = 40;
    g.highestToll = 80;
    g.tollStep = 20;
    g.damagePerHit = 9;
    g.fare = 13;
    game::registerMenuScene(engine(), "MainMenu", tuned_);
    game::registerGameScenes(engine(), tuned_);
  }
  // A member and not a local of SetUp, because the scene is loaded only in the test body, after
  // SetUp has returned.
  game::GameContent tuned_;
};

TEST_F(TuningWiringTest, TheBuildersDeliverTheContentsNumbers) {
  store().setInt(game::GameConstants::currentMode, 0);
  store().setInt(game::GameConstants::currentLevel, 2);  // a level with a toll booth
  engine().scenes().load(2);
  runFor(2.5, 0.05f);

  const game::GameplayController* gc = game::GameplayController::instance.get();
  ASSERT_NE(gc, nullptr);
  EXPECT_EQ(gc->fuelPrice, 111);
  EXPECT_FLOAT_EQ(gc->fuelBought, 7);
  EXPECT_EQ(gc->licenseRewardCoins, 1234);
  EXPECT_EQ(gc->doubleLicenseRewardCoins, 2345);
  EXPECT_EQ(gc->seatBeltFineCoins, 31);
  EXPECT_EQ(gc->fuelUnitCoins, 3);
  EXPECT_EQ(gc->hitCoins, 17);
  EXPECT_EQ(gc->secondsPerTimeCoin, 6);
  EXPECT_EQ(gc->speedStarCoins, 41);
  ASSERT_NE(game::BusManager::instance.get(), nullptr);
  EXPECT_EQ(game::BusManager::instance->damagePerHit, 9);

  const auto counters = engine().findObjectsOfType<game::NPCDisable>(true);
  // An empty result would let the loop below pass without checking a single fare.
  ASSERT_FALSE(counters.empty());
  for (const auto* c : counters)
    EXPECT_EQ(c->fare, 13);
  const auto booths = engine().findObjectsOfType<game::TriggerHandler>(true);
  ASSERT_FALSE(booths.empty());
  for (const auto* b : booths) {
    EXPECT_EQ(b->lowestToll, 40);
    EXPECT_EQ(b->highestToll, 80);
    EXPECT_EQ(b->tollStep, 20);
  }
}

}  // namespace
