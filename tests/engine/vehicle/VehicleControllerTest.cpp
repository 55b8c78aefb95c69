/*
 * Exercises driving on flat ground: acceleration, speed limits, steering, braking, reversing,
 * fuel, gears, pedals and wheel visuals. The fixture builds a bus facing +Z and lets it settle
 * with the engine off, so a test that wants motion must start the engine itself. Most tests then
 * go through one helper that sets throttle, brake and steering, steps frames and reports the
 * highest speed. Inputs stay set after the helper returns and carry into later frames until
 * something changes them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/vehicle/ControlScheme.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/WheelVisuals.h"
#include "support/BusScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using engine::VehicleController;

class VehicleControllerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    testing_support::buildGround(engine());
    bus = &testing_support::buildBus(engine(), {0, 0.6f, 0});
    car = bus->getComponent<VehicleController>();
    runFor(1.0);  // settle on the springs
  }
  // The bus starts at z = 0 facing +Z, so while it drives straight this is the distance covered.
  float z() const { return bus->transform().position().z; }
  // Drives with the given inputs for `seconds`, returning the highest speed seen.
  float drive(double seconds, float throttle, float brake = 0, float steer = 0) {
    // Brake and steering are written even when left out of the call, so a plain drive(3.0, 1.0f)
    // also releases them. The handbrake is not touched and keeps its last value.
    car->setThrottleInput(throttle);
    car->setBrakeInput(brake);
    car->setSteerInput(steer);
    float top = 0;
    for (double t = 0; t < seconds; t += kFrame) {
      frame();
      // Sampled after every frame, so a brief overshoot counts even if the speed has dropped again
      // by the end.
      top = std::max(top, car->speed());
    }
    return top;
  }

  engine::SceneObject* bus = nullptr;
  VehicleController* car = nullptr;
};

TEST_F(VehicleControllerTest, StandsOnItsWheelsWithTheEngineOff) {
  EXPECT_FALSE(car->engineRunning());
  EXPECT_NEAR(car->speed(), 0.0f, 0.1f);
  const float y = bus->transform().position().y;
  EXPECT_GT(y, 0.1f);
  EXPECT_LT(y, 0.6f);
  drive(2.0, 1.0f);  // throttle without a running engine does nothing
  EXPECT_NEAR(z(), 0.0f, 0.05f);
}

TEST_F(VehicleControllerTest, AcceleratesAndIsHeldAtItsMaximumSpeed) {
  car->setMaxSpeed(40.0f);
  car->startEngine();
  const float z0 = z();
  drive(3.0, 1.0f);
  // Speeds are in km/h: 3 s at 1 m/s2 gives 3 m/s, which is 10.8 km/h, so 9 leaves some margin.
  EXPECT_GT(car->speed(), 9.0f);  // about 1 m/s2 for a laden city bus
  EXPECT_GT(car->forwardSpeed(), 0.0f);
  const float top = drive(30.0, 1.0f);
  EXPECT_LE(top, 40.5f);
  EXPECT_GE(car->speed(), 36.0f);
  // At 40 km/h the bus covers about 11 m a second, or some 330 m in 30 s; the bound leaves room
  // for the time spent accelerating.
  EXPECT_GT(z() - z0, 250.0f);
  EXPECT_NEAR(bus->transform().position().x, 0.0f, 0.2f);  // straight ahead
  EXPECT_GT(car->gear(), 0);

  // A lower limit (cruise control) slows the bus down to it.
  car->setMaxSpeed(20.0f);
  // Throttle stays fully down, so the slowing must come from the limit and not from a released
  // pedal.
  drive(15.0, 1.0f);
  EXPECT_NEAR(car->speed(), 20.0f, 2.0f);
}

TEST_F(VehicleControllerTest, ReachesItsDefaultTopSpeedInHalfAMinute) {
  car->startEngine();
  const float top = drive(40.0, 1.0f);
  EXPECT_GE(top, 77.0f);
  EXPECT_LE(top, 80.5f);
  // Gears count from 0, so the last one is one below the gear count.
  EXPECT_EQ(car->gear(), car->gearCount() - 1);
}

TEST_F(VehicleControllerTest, SteersRightWithPositiveInputAndLeftWithNegative) {
  car->startEngine();
  drive(5.0, 0.6f);
  // The bus is already rolling, because turning the front wheels changes the heading only while it
  // moves. Turning right from +Z brings the heading towards +X.
  drive(2.0, 0.3f, 0, 1.0f);
  EXPECT_GT(bus->transform().forward().x, 0.2f);
  EXPECT_GT(bus->transform().position().x, 0.5f);
  // Longer than the right turn, since the bus first has to undo that heading before it can point
  // to the left.
  drive(4.0, 0.3f, 0, -1.0f);
  EXPECT_LT(bus->transform().forward().x, -0.2f);
}

TEST_F(VehicleControllerTest, BrakesToAStopFarSoonerThanItCoasts) {
  car->startEngine();
  drive(12.0, 1.0f);
  const float fast = car->speed();
  ASSERT_GT(fast, 30.0f);
  const float from = z();
  car->setThrottleInput(0.0f);
  car->setBrakeInput(1.0f);
  int frames = 0;
  // Counts frames until the bus is almost still, giving up at 600 so that brakes which do not work
  // fail the checks below instead of hanging the test.
  for (; frames < 600 && car->speed() > 1.0f; ++frames)
    frame();
  EXPECT_LT(static_cast<float>(frames) * kFrame, 3.0f);
  EXPECT_LT(z() - from, 20.0f);
  EXPECT_GT(car->appliedBrakeTorque(), 0.0f);
  // Held a moment longer it stands; only then does the brake start backing up.
  drive(0.3, 0.0f, 1.0f);
  EXPECT_FALSE(car->reversing());
  EXPECT_LT(car->speed(), 1.0f);
}

TEST_F(VehicleControllerTest, HoldingTheBrakeAtAStandstillBacksUpSlowly) {
  car->startEngine();
  const float top = drive(10.0, 0.0f, 1.0f);
  EXPECT_TRUE(car->reversing());
  // Forward speed is signed: backing up makes it negative.
  EXPECT_LT(car->forwardSpeed(), -5.0f);
  EXPECT_LE(top, car->settings().reverseMaxSpeed + 0.5f);
  EXPECT_LT(z(), -10.0f);
}

TEST_F(VehicleControllerTest, DrivingBurnsFuelAndAnEmptyTankStopsTheEngine) {
  EXPECT_FLOAT_EQ(car->fuelTank(), 62.0f);
  car->startEngine();
  drive(5.0, 1.0f);
  const float burnt = 62.0f - car->fuelTank();
  // 0.12 a second at full throttle plus 0.01 idling.
  EXPECT_NEAR(burnt, 5.0f * 0.13f, 0.05f);

  // At 0.13 a second this lasts about 2.3 s, so the tank runs dry well within the 4 s drive.
  car->setFuelTank(0.3f);
  drive(4.0, 1.0f);
  EXPECT_FLOAT_EQ(car->fuelTank(), 0.0f);
  EXPECT_FALSE(car->engineRunning());
  car->startEngine();
  EXPECT_FALSE(car->engineRunning());  // nothing to burn
  const float rolling = car->speed();
  drive(5.0, 1.0f);
  EXPECT_LT(car->speed(), rolling - 1.0f);  // throttle no longer pulls: it rolls out
  // The brakes must work without the engine, and holding them past the stop must not start
  // reversing either.
  drive(5.0, 0.0f, 1.0f);
  EXPECT_LT(car->speed(), 0.5f);

  // Refuelling does not restart the engine by itself, so it has to be started again.
  car->setFuelTank(car->fuelTank() + 20.0f);
  car->startEngine();
  EXPECT_TRUE(car->engineRunning());
  drive(3.0, 1.0f);
  EXPECT_GT(car->speed(), 10.0f);
}

TEST_F(VehicleControllerTest, TheFuelInputScalesPowerAndConsumption) {
  car->startEngine();
  car->setFuelInput(0.0f);
  drive(3.0, 1.0f);
  EXPECT_LT(car->speed(), 0.5f);
  // With no fuel fed in, just the idle rate is burnt: 3 s at 0.01 is 0.03, where full throttle
  // would have taken 0.39.
  EXPECT_NEAR(62.0f - car->fuelTank(), 3.0f * 0.01f, 0.01f);
}

TEST_F(VehicleControllerTest, WithoutControlTheInputsAreIgnoredAndTheBusIsHeld) {
  car->startEngine();
  car->setCanControl(false);
  drive(3.0, 1.0f);
  EXPECT_LT(car->speed(), 0.5f);
  car->setCanControl(true);
  // The engine is not started again here, so it must have kept running while control was off.
  drive(3.0, 1.0f);
  EXPECT_GT(car->speed(), 10.0f);
}

TEST_F(VehicleControllerTest, AKinematicBusStaysPutAndDrivesAgainWhenReleased) {
  auto* body = bus->getComponent<engine::RigidBody>();
  car->startEngine();
  body->setKinematic(true);
  drive(2.0, 1.0f);
  EXPECT_NEAR(z(), 0.0f, 0.05f);
  body->setKinematic(false);
  // Neither the engine nor the vehicle is set up again: releasing the body must be enough to drive
  // on.
  drive(3.0, 1.0f);
  EXPECT_GT(z(), 3.0f);
}

TEST_F(VehicleControllerTest, TheHandbrakeHoldsTheRearWheels) {
  car->startEngine();
  drive(8.0, 1.0f);
  ASSERT_GT(car->speed(), 20.0f);
  car->setHandbrakeInput(1.0f);
  // The handbrake stays on through this call, because the helper leaves it alone; it has to be
  // released explicitly before driving off.
  drive(5.0, 0.0f);
  EXPECT_LT(car->speed(), 1.0f);
  car->setHandbrakeInput(0.0f);
  drive(3.0, 1.0f);
  EXPECT_GT(car->speed(), 5.0f);
}

// The drawn wheels stand on the road, not at a fixed height: a plank across the road lifts the
// front ones as they roll over it. A bus made kinematic (parked at a stop) keeps them where they
// were; one that never moved under physics has them on its own ground.
TEST_F(VehicleControllerTest, TheDrawnWheelsFollowTheSuspensionOverABump) {
  auto& plank = engine().createObject("Plank");
  plank.transform().setPosition({0, 0.06f, 12});
  // The box is 0.12 thick around y = 0.06, so its top lies at 0.12. A wheel whose centre rests at
  // 0.5 on the road should rise to about 0.62 on it, which the 0.6 bound below checks.
  plank.addComponent<engine::BoxCollider>(Vec3{8, 0.12f, 1.5f});
  auto& visuals = bus->addComponent<engine::WheelVisuals>();
  // One drawn wheel per configured wheel and in the same order, since the visuals are matched by
  // index: 0 is a front wheel, 2 and 3 are rear ones.
  for (size_t i = 0; i < car->settings().wheels.size(); ++i)
    visuals.wheels.push_back(engine().createObject("Wheel" + std::to_string(i), bus));
  frame();
  const auto height = [&](size_t i) { return visuals.wheels[i]->transform().position().y; };
  for (size_t i = 0; i < visuals.wheels.size(); ++i)
    EXPECT_NEAR(height(i), 0.5f, 0.03f) << "wheel " << i << " rests on the road";
  car->startEngine();
  car->setThrottleInput(0.3f);
  float front = 0, rear = 0;
  // The front wheels cross the plank before the rear ones reach it.
  for (double t = 0; t < 15 && bus->transform().position().z < 11; t += kFrame) {
    frame();
    front = std::max(front, height(0));
    rear = std::max(rear, height(2));
  }
  EXPECT_GT(front, 0.6f) << "on the plank";
  EXPECT_LT(rear, 0.55f) << "the rear wheels were still on the road";
  // Local height is measured from the body. A wheel centre 0.5 above the road and a body origin
  // more than 0.1 above it leave less than 0.4 between them.
  const float hangs = visuals.wheels[3]->transform().localPosition().y;
  bus->getComponent<engine::RigidBody>()->setKinematic(true);
  runFor(0.1);
  EXPECT_FLOAT_EQ(visuals.wheels[3]->transform().localPosition().y, hangs);
  EXPECT_LT(hangs, 0.4f) << "the springs hold the body above its ground";

  auto& parked = testing_support::buildBus(engine(), {10, 0.6f, 0});
  // Made kinematic before the first frame, so the suspension has had no chance to place the wheel
  // and it falls back to resting on the body's own ground.
  parked.getComponent<engine::RigidBody>()->setKinematic(true);
  auto& still = parked.addComponent<engine::WheelVisuals>();
  still.wheels.push_back(engine().createObject("Wheel", &parked));
  runFor(0.1);
  EXPECT_FLOAT_EQ(still.wheels[0]->transform().localPosition().y, 0.5f);
}

TEST_F(VehicleControllerTest, HidingAndShowingTheBusLeavesItDrivable) {
  car->startEngine();
  drive(3.0, 1.0f);
  const Vec3 at = bus->transform().position();
  bus->setActive(false);
  runFor(1.0);
  // Compared exactly, because a hidden bus must not move at all in that second, even with throttle
  // set and the engine started.
  EXPECT_EQ(bus->transform().position(), at);
  bus->setActive(true);
  drive(3.0, 1.0f);
  EXPECT_GT(z(), at.z + 5.0f);
  EXPECT_TRUE(car->engineRunning());
}

TEST_F(VehicleControllerTest, HudPedalsDriveAndReleasingLetsGoOfEverything) {
  auto& hud = engine().createObject("Hud");
  auto& gas = hud.addComponent<engine::Pedal>();
  auto& brake = hud.addComponent<engine::Pedal>();
  car->setPedals(&gas, &brake);
  car->startEngine();
  gas.press();
  runFor(3.0);
  EXPECT_TRUE(gas.pressed());
  EXPECT_FLOAT_EQ(car->throttleInput(), 1.0f);
  EXPECT_GT(car->speed(), 10.0f);

  // Has to reset the pedals as well as the inputs: a gas pedal still pressed would feed its value
  // back into the throttle on a later frame, which the wait below would reveal.
  car->releaseInputs();
  EXPECT_FALSE(gas.pressed());
  EXPECT_FLOAT_EQ(gas.input(), 0.0f);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.0f);
  EXPECT_FLOAT_EQ(car->brakeInput(), 0.0f);
  runFor(0.5);
  EXPECT_FLOAT_EQ(car->throttleInput(), 0.0f);
}

TEST_F(VehicleControllerTest, APedalEasesInAndOutAtItsRates) {
  auto& pedal = engine().createObject("Hud").addComponent<engine::Pedal>();
  pedal.riseRate = 2.0f;
  pedal.fallRate = 4.0f;
  frame();
  pedal.press();
  runFor(0.25);
  // At 2 a second, 0.25 s brings the pedal to 0.5. Another 0.5 s would take it to 1.5, so it must
  // stop at exactly 1.
  EXPECT_NEAR(pedal.input(), 0.5f, 0.05f);
  runFor(0.5);
  EXPECT_FLOAT_EQ(pedal.input(), 1.0f);
}

TEST_F(VehicleControllerTest, TuningOperationsChangeWhatTheBusDoes) {
  // Raising the brake torque on top of the current one, twice, adds up.
  const float brake = car->brakeTorque();
  car->setMaxBrakeTorque(car->brakeTorque() + 2000);
  car->setMaxBrakeTorque(car->brakeTorque() + 2000);
  EXPECT_FLOAT_EQ(car->brakeTorque(), brake + 4000);

  car->setMaxEngineTorque(0.0f);
  car->startEngine();
  drive(2.0, 1.0f);
  EXPECT_LT(car->speed(), 0.5f);
  // Changed while the engine runs, so the new torque has to take effect without a restart.
  car->setMaxEngineTorque(5000.0f);
  drive(2.0, 1.0f);
  EXPECT_GT(car->speed(), 8.0f);
}

TEST_F(VehicleControllerTest, TheSteerAngleNarrowsWithSpeed) {
  car->setHighSpeedSteerAngle(10.0f);
  car->setHighSpeedSteerAngleAtSpeed(20.0f);
  // Steering needs no running engine; at a standstill the full angle is available.
  drive(1.0, 0, 0, 1.0f);
  EXPECT_NEAR(car->steerAngle(), car->settings().maxSteerAngle, 0.5f);
  car->startEngine();
  // Steering is kept straight while gathering speed, so the angle measured afterwards belongs to
  // the high speed alone.
  drive(8.0, 1.0f, 0, 0.0f);
  ASSERT_GT(car->speed(), 20.0f);
  drive(0.5, 1.0f, 0, 1.0f);
  EXPECT_NEAR(car->steerAngle(), 10.0f, 0.5f);
}

TEST_F(VehicleControllerTest, ChangingGearClampsToTheBox) {
  car->changeGear(2);
  EXPECT_EQ(car->gear(), 2);
  // Out-of-range requests go to the nearest end of the box: 99 to the last gear, -3 to gear 0.
  car->changeGear(99);
  EXPECT_EQ(car->gear(), car->gearCount() - 1);
  car->changeGear(-3);
  EXPECT_EQ(car->gear(), 0);
  car->startEngine();
  drive(25.0, 1.0f);
  EXPECT_GE(car->gear(), 2);  // the automatic box shifted up with speed
}

TEST_F(VehicleControllerTest, TheControlSchemeIsOneChoiceForTheGame) {
  EXPECT_EQ(engine::controlScheme(), engine::ControlScheme::TouchButtons);
  engine::setControlScheme(engine::ControlScheme::SteeringWheel);
  EXPECT_EQ(engine::controlScheme(), engine::ControlScheme::SteeringWheel);
}

// The test before this one leaves the steering wheel chosen. The fixture's new engine must bring
// the default back, or the choice would leak from one test into the next.
TEST_F(VehicleControllerTest, TheControlSchemeStartsOverWithEachEngine) {
  EXPECT_EQ(engine::controlScheme(), engine::ControlScheme::TouchButtons);
}

TEST_F(VehicleControllerTest, UnusableSettingsAreReportedAndTheVehicleStaysInert) {
  engine::VehicleSettings bad = testing_support::busSettings();
  // Two faults at once, so that the log has to name both instead of stopping at the first.
  bad.wheels.clear();
  bad.mass = -1;
  auto& broken = testing_support::buildBus(engine(), {20, 0.6f, 0}, bad);
  auto* controller = broken.getComponent<VehicleController>();
  controller->startEngine();
  // Starting and pressing the throttle on a rejected vehicle must be harmless: it neither crashes
  // nor drives.
  controller->setThrottleInput(1.0f);
  runFor(1.0);
  EXPECT_TRUE(log().contains("VehicleController on Bus: mass: must be above 0"));
  EXPECT_TRUE(log().contains("VehicleController on Bus: wheels: at least one wheel is needed"));
  EXPECT_LT(controller->speed(), 0.5f);
}

}  // namespace
