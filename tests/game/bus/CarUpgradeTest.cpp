#include <gtest/gtest.h>

#include "engine/vehicle/VehicleController.h"
#include "support/ShippedGameplay.h"

namespace {

class CarUpgradeTest : public gameplay_test::GameplayTest {};

// The stored stats reach the level's bus in the controller's own units each time it is placed;
// the brakes gain 2000 at every placing.
TEST_F(CarUpgradeTest, TheStoredStatsGoOnTheBusEachTimeItIsPlaced) {
  store().setInt("Current_Bus", 1);
  store().setFloat("Acceleration1", 5800);
  store().setFloat("Speed1", 105);
  store().setFloat("Handling1", 15);
  choose(0, 0);
  build();
  startLevel();
  gc().OkButtonPressed();
  runFor(0.5);
  const engine::VehicleController& v = vehicle();
  EXPECT_FLOAT_EQ(v.maxEngineTorque(), 5800);
  EXPECT_FLOAT_EQ(v.maxSpeed(), 105);
  EXPECT_FLOAT_EQ(v.highSpeedSteerAngle(), 15);
  EXPECT_FLOAT_EQ(v.highSpeedSteerAngleAtSpeed(), 105);
  const float brake = v.brakeTorque();
  EXPECT_FLOAT_EQ(brake, gameplay_test::shippedContent().buses[1].vehicle.maxBrakeTorque + 2000);
  bus->setActive(false);
  bus->setActive(true);
  EXPECT_FLOAT_EQ(v.brakeTorque(), brake + 2000);
  // A bus never placed stores nothing.
  EXPECT_FALSE(store().hasKey("Acceleration0"));
}

}  // namespace
