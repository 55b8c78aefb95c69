/*
 * Drives a real bus over a ground and compares what its dashboard shows with the vehicle's own
 * speed and fuel. The dashboard sits on the bus and writes to texts and images under a separate
 * HUD object, so hiding the bus leaves them in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/VehicleController.h"
#include "support/BusScene.h"
#include "support/EngineFixture.h"

namespace {

class DashboardTest : public testing_support::EngineTest {};

// The HUD follows the bus as it speeds up and burns fuel, and a hidden bus leaves it alone.
TEST_F(DashboardTest, ShowsTheSpeedAndTheFuelOfTheActiveBus) {
  testing_support::buildGround(engine());
  auto& bus = testing_support::buildBus(engine(), {0, 0.6f, 0});
  auto* car = bus.getComponent<engine::VehicleController>();
  auto& hud = engine().createObject("Hud");
  auto& dash = bus.addComponent<engine::Dashboard>();
  dash.speedText = engine().createObject("Speed", &hud).addComponent<engine::Text>();
  dash.speedFill = engine().createObject("Dial", &hud).addComponent<engine::Image>();
  dash.fuelFill = engine().createObject("Fuel", &hud).addComponent<engine::Image>();
  dash.fullScaleKmh = 100;
  runFor(1.0);
  EXPECT_EQ(dash.speedText->text, "0");
  EXPECT_FLOAT_EQ(dash.fuelFill->fillAmount(), 1.0f);

  car->startEngine();
  car->setThrottleInput(1);
  // A quarter tank puts the fuel bar at 0.25, and any burning then shows as a value below it.
  car->setFuelTank(car->settings().fuelCapacity / 4);
  runFor(4.0);
  const float kmh = car->speed();
  // Stops the test here if the bus barely moved, as a standing bus would prove little about the
  // dial.
  ASSERT_GT(kmh, 5.0f);
  EXPECT_EQ(dash.speedText->text, std::to_string(std::lround(kmh)));
  EXPECT_NEAR(dash.speedFill->fillAmount(), kmh / 100, 1e-4);
  EXPECT_NEAR(dash.fuelFill->fillAmount(), car->fuelTank() / car->settings().fuelCapacity, 1e-4);
  EXPECT_LT(dash.fuelFill->fillAmount(), 0.25f);

  bus.setActive(false);
  // A text the dashboard would never write, so an update by the hidden bus would show.
  dash.speedText->text = "other bus";
  frame();
  EXPECT_EQ(dash.speedText->text, "other bus");
}

}  // namespace
