#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/bot/AutopilotTuning.h"
#include "app/bot/LevelPlayer.h"
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/bus/TrailerStatusHandler.h"
#include "game/level/AddCoin.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/scenes/HudPaths.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

struct Drive {
  int mode;
  int level;
  const char* name;
  uint64_t seed = 1234;  // the random source's: traffic, pedestrians, tolls
};

// Plays a level from its first objective to its end with the level player, as the headless
// demo does.
class DriveFixture : public scene_test::SceneFixture, public ::testing::WithParamInterface<Drive> {
 protected:
  static constexpr float kStep = 1.0f / 30;

  void SetUp() override {
    SceneFixture::SetUp();
    app::AutopilotTuning::install(engine(), R62_CONTENT_DIR);
    engine().random().setSeed(GetParam().seed);
    store().setInt(game::GameConstants::totalCoins, 1000);  // enough for a toll on the way
    play(GetParam().mode, GetParam().level, kStep);
  }

  app::LevelPlayer::Result playToTheEnd() {
    app::LevelPlayer::Settings settings;
    settings.step = kStep;
    app::LevelPlayer player(engine(), settings);
    const auto r = player.play();
    EXPECT_EQ(r.outcome, app::LevelPlayer::Outcome::Won)
        << app::describe(r.outcome) << ": " << r.text;
    EXPECT_FALSE(r.speedingFined) << "fined for speeding at a post";
    return r;
  }
};

class LevelDrive : public DriveFixture {};
class FreeModeDrive : public DriveFixture {};

TEST_P(LevelDrive, FromTheFirstObjectiveToTheWin) {
  playToTheEnd();
  auto& gc = *game::GameplayController::instance;
  auto& level = *game::LevelController::instance;
  EXPECT_TRUE(gc.levelCompleted);
  // Parked on the last stop, where the finish glides the bus, or through the finish line; the
  // towed trailer's body is in its zone (the level is won as the ring fills, a second after the
  // trailer reaches in, the rig still rolling on).
  const engine::SceneObject& end = *level.innerLevel.back().parking;
  const auto* record = gc.bus->getComponent<game::PlayerVehicleController>();
  if (record != nullptr && record->trailer && level.innerLevel.size() > 1) {
    const auto* zone = end.getComponent<engine::BoxCollider>();
    const auto* body = record->trailer->getComponent<engine::BoxCollider>();
    ASSERT_TRUE(zone != nullptr && body != nullptr);
    const engine::Vec3 in =
        end.transform().inverseTransformPoint(record->trailer->transform().position());
    EXPECT_LT(std::abs(in.x), zone->size().x / 2) << "the trailer beside its zone";
    EXPECT_LT(std::abs(in.z), (zone->size().z + body->size().z) / 2) << "the trailer short of it";
  } else {
    const engine::Vec3 bus = gc.bus->transform().position();
    const engine::Vec3 at = end.transform().position();
    EXPECT_LT(glm::length(engine::Vec2(bus.x - at.x, bus.z - at.z)), level.isRace ? 10.0f : 1.0f);
  }
  EXPECT_EQ(engine().find(game::hud::kFail), nullptr) << gc.failTxt->text;
  EXPECT_EQ(gc.seatBeltViolation, 0) << "fined at a check post";
  // A coin-collection level's coins all lie on the way: the pilot leaves none behind.
  if (level.coinCollection) {
    EXPECT_GT(level.coinsCollected, 0);
    EXPECT_EQ(level.object().getComponentsInChildren<game::AddCoin>(true).size(), 0u)
        << level.coinsCollected << " coins collected";
  }
}

// Every level of the modes with levels.
const Drive kDrives[] = {
    {0, 0, "PassengerLevel1"},   {0, 1, "PassengerLevel2"},   {0, 2, "PassengerLevel3"},
    {0, 3, "PassengerLevel4"},   {0, 4, "PassengerLevel5"},   {0, 5, "PassengerLevel6"},
    {0, 6, "PassengerLevel7"},   {0, 7, "PassengerLevel8"},   {0, 8, "PassengerLevel9"},
    {0, 9, "PassengerLevel10"},  {0, 10, "PassengerLevel11"}, {0, 11, "PassengerLevel12"},
    {0, 12, "PassengerLevel13"}, {0, 13, "PassengerLevel14"}, {0, 14, "PassengerLevel15"},
    {0, 15, "PassengerLevel16"}, {0, 16, "PassengerLevel17"}, {0, 17, "PassengerLevel18"},
    {0, 18, "PassengerLevel19"}, {0, 19, "PassengerLevel20"}, {4, 0, "CityLevel1"},
    {4, 1, "CityLevel2"},        {4, 2, "CityLevel3"},        {4, 3, "CityLevel4"},
    {4, 4, "CityLevel5"},        {4, 5, "CityLevel6"},        {4, 6, "CityLevel7"},
    {4, 7, "CityLevel8"},        {4, 8, "CityLevel9"},        {4, 9, "CityLevel10"},
    {1, 0, "ParkingLevel1"},     {1, 1, "ParkingLevel2"},     {1, 2, "ParkingLevel3"},
    {1, 3, "ParkingLevel4"},     {1, 4, "ParkingLevel5"},     {1, 5, "ParkingLevel6"},
    {1, 6, "ParkingLevel7"},     {1, 7, "ParkingLevel8"},     {1, 8, "ParkingLevel9"},
    {1, 9, "ParkingLevel10"},    {3, 0, "LicenseLevel1"},     {3, 1, "LicenseLevel2"},
    {3, 2, "LicenseLevel3"},
};

// The levels with trailers, on two more seeds.
const Drive kTrailerDrives[] = {
    {4, 1, "CityLevel2Seed7", 7},   {4, 1, "CityLevel2Seed62", 62}, {4, 3, "CityLevel4Seed7", 7},
    {4, 3, "CityLevel4Seed62", 62}, {4, 5, "CityLevel6Seed7", 7},   {4, 5, "CityLevel6Seed62", 62},
    {4, 8, "CityLevel9Seed7", 7},   {4, 8, "CityLevel9Seed62", 62},
};

// Free drive and city tour: two pickups, each driven to its drop spot, end with the win screen;
// in the city tour every trailer is first taken to its zone and paid for.
TEST_P(FreeModeDrive, TwoPickupsDeliveredWin) {
  if (GetParam().seed != Drive{}.seed && std::getenv("R62_EVERY_SEED") == nullptr)
    GTEST_SKIP() << "another seed: set R62_EVERY_SEED=1";
  const auto r = playToTheEnd();
  EXPECT_TRUE(engine().find(game::hud::kWin) != nullptr ||
              engine().find(game::hud::kComplete) != nullptr);
  const auto trailers =
      game::LevelController::instance->object().getComponentsInChildren<game::TrailerStatusHandler>(
          true);
  int reward = 0;
  for (const auto* t : trailers) {
    EXPECT_TRUE(t->rewardPaid) << t->object().name();
    reward += t->rewardCoins;
  }
  EXPECT_EQ(r.deliveries, static_cast<int>(trailers.size()));
  EXPECT_EQ(r.deliveryCoins, reward);
}

// The tour's other seeds take a quarter of a minute each under the sanitizers, too long for CI:
// they run with R62_EVERY_SEED=1 in the environment.
const Drive kFreeDrives[] = {{2, 0, "FreeDrive"},
                             {5, 0, "CityTour"},
                             {5, 0, "CityTourSeed7", 7},
                             {5, 0, "CityTourSeed62", 62}};
INSTANTIATE_TEST_SUITE_P(FreeModes, FreeModeDrive, ::testing::ValuesIn(kFreeDrives),
                         [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(Levels, LevelDrive, ::testing::ValuesIn(kDrives),
                         [](const auto& p) { return std::string(p.param.name); });
INSTANTIATE_TEST_SUITE_P(TrailerSeeds, LevelDrive, ::testing::ValuesIn(kTrailerDrives),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
