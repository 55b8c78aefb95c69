#include <gtest/gtest.h>

#include <string>

#include "app/bot/Autopilot.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/bus/StationController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/Parking.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

struct Drive {
  int mode;
  int level;
  const char* name;
};

// Drives a level from its first objective to its end with the autopilot, pressing only what a
// player would: OK on each objective, the engine start, the seat belt, the doors at each stop
// (open, and close once the exchange is done), the drive button after a refreshment break, the
// pay button of a station.
class DriveFixture : public scene_test::SceneFixture, public ::testing::WithParamInterface<Drive> {
 protected:
  static constexpr float kStep = 1.0f / 30;

  void SetUp() override {
    SceneFixture::SetUp();
    store().setInt(game::GameConstants::totalCoins, 1000);  // enough for a toll on the way
    play(GetParam().mode, GetParam().level, kStep);
  }

  engine::Button* button(const char* path) {
    auto* o = engine().find(path);
    return o != nullptr ? o->getComponent<engine::Button>() : nullptr;
  }
  // Runs frames until the named button can be pressed and presses it.
  bool press(const char* path, double seconds) {
    for (double t = 0; t < seconds; t += kStep) {
      if (auto* b = button(path); b != nullptr && b->click()) return true;
      frame(kStep);
    }
    return false;
  }
  bool pressIfShown(const char* path) {
    auto* b = button(path);
    return b != nullptr && b->click();
  }

  void driveTo(engine::SceneObject& target, double seconds) {
    auto* bus = app::playerBus(engine());
    ASSERT_NE(bus, nullptr);
    app::Autopilot pilot(engine(), *bus, target.transform().position());
    for (double t = 0; t < seconds; t += kStep) {
      if (game::GameplayController::instance->levelCompleted) return;  // a finish line reached
      const auto state = pilot.step();
      // A toll booth on the way stops the bus: paid as a player would, and the drive goes on.
      if (state != app::Autopilot::State::Driving && pressIfShown(game::hud::kTollPay)) continue;
      // A station's bay takes the bus in (engine off, pay popup up): the drive ends there.
      if (state != app::Autopilot::State::Driving && engine().find(game::hud::kStationPay)) return;
      if (state == app::Autopilot::State::Arrived || state == app::Autopilot::State::NoControl)
        return;
      ASSERT_EQ(state, app::Autopilot::State::Driving)
          << app::Autopilot::describe(state) << ", " << pilot.distance() << " m to go";
      ASSERT_EQ(engine().find(game::hud::kSpeedIcon), nullptr) << "fined for speeding at a post";
      frame(kStep);
    }
    FAIL() << "not there after " << seconds << " s, " << pilot.distance() << " m to go";
  }

  // At a station: let the bay park the bus, pay in the popup, wait for the work to finish.
  void serveStation() {
    runFor(3, kStep);
    ASSERT_TRUE(press(game::hud::kStationPayButton, 5));
    for (int k = 0; k < 450 && engine().find(game::hud::kPositivePopup) == nullptr; ++k)
      frame(kStep);
  }

  // What the player does once the bus is held at a stop.
  void serveStop(const game::Parking& stop) {
    runFor(3, kStep);  // the arrival: glide, fade
    if (stop.isRefreshment) {
      ASSERT_TRUE(press(game::hud::kRefreshmentDrive, 30));
    } else if (stop.isStart || stop.isEnd) {
      ASSERT_TRUE(press(game::hud::kOpenDoors, 10));  // open: the exchange starts
      ASSERT_TRUE(press(game::hud::kOpenDoors, 60));  // shown again when it is done: close
    } else if (stop.isFuel) {
      runFor(8, kStep);  // refuelling
    }
  }
};

class LevelDrive : public DriveFixture {};
class FreeModeDrive : public DriveFixture {};

TEST_P(LevelDrive, FromTheFirstObjectiveToTheWin) {
  auto& gc = *game::GameplayController::instance;
  auto& level = *game::LevelController::instance;
  const size_t legs = level.innerLevel.size();
  for (size_t i = 0; i < legs && !gc.levelCompleted; ++i) {
    ASSERT_EQ(level.innerLevelIndex, static_cast<int>(i));
    if (!level.innerLevel[i].objectiveText.empty()) {
      ASSERT_TRUE(press(game::hud::kObjectiveOk, 15)) << "leg " << i + 1;
    }
    runFor(0.3, kStep);
    if (level.isRace) runFor(level.countDown + 0.5, kStep);  // the bus is held until "GO"
    pressIfShown(game::hud::kStartEngine);
    // A careful driver is belted before moving off: check posts fine an open belt.
    if (!game::BusManager::instance->isSeatBeltOn) pressIfShown(game::hud::kSeatBeltButton);
    engine::SceneObject& target = *level.innerLevel[i].parking;
    driveTo(target, 240);
    if (HasFatalFailure()) return;
    // A race ends at its finish line, which is no stop.
    if (const auto* stop = target.getComponent<game::Parking>()) serveStop(*stop);
    if (target.getComponent<game::StationController>() != nullptr) serveStation();
    if (HasFatalFailure()) return;
    // The stop hands over to the next leg (or ends the level) once its doors have closed.
    for (int k = 0; k < 450 && level.innerLevelIndex == static_cast<int>(i) && !gc.levelCompleted;
         ++k)
      frame(kStep);
  }
  for (int k = 0; k < 300 && !gc.levelCompleted; ++k)
    frame(kStep);
  EXPECT_TRUE(gc.levelCompleted);
  // Parked on the last stop, where the finish glides the bus, or through the finish line.
  const engine::Vec3 bus = gc.bus->transform().position();
  const engine::Vec3 end = level.innerLevel.back().parking->transform().position();
  EXPECT_LT(glm::length(engine::Vec2(bus.x - end.x, bus.z - end.z)), level.isRace ? 10.0f : 1.0f);
  EXPECT_EQ(engine().find(game::hud::kFail), nullptr) << gc.failTxt->text;
  EXPECT_EQ(gc.seatBeltViolation, 0) << "fined at a check post";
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

// Free drive and city tour: two pickups, each driven to its drop spot, end with the win screen.
TEST_P(FreeModeDrive, TwoPickupsDeliveredWin) {
  auto& level = *game::LevelController::instance;
  ASSERT_TRUE(press(game::hud::kObjectiveOk, 15));
  runFor(0.3, kStep);
  ASSERT_TRUE(pressIfShown(game::hud::kStartEngine));
  for (size_t k = 0; k < 2; ++k) {
    for (engine::SceneObject* spot :
         {&level.allPickUpPoints->child(k), &level.allDropOffPoints->child(k)}) {
      driveTo(*spot, 240);
      if (HasFatalFailure()) return;
      serveStop(*spot->getComponent<game::Parking>());
      runFor(2, kStep);
    }
  }
  runFor(2, kStep);
  EXPECT_TRUE(engine().find(game::hud::kWin) != nullptr ||
              engine().find(game::hud::kComplete) != nullptr);
}

const Drive kFreeDrives[] = {{2, 0, "FreeDrive"}, {5, 0, "CityTour"}};
INSTANTIATE_TEST_SUITE_P(FreeModes, FreeModeDrive, ::testing::ValuesIn(kFreeDrives),
                         [](const auto& p) { return std::string(p.param.name); });

INSTANTIATE_TEST_SUITE_P(Levels, LevelDrive, ::testing::ValuesIn(kDrives),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
