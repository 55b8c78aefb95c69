/*
 * Runs the bus into things in the world and checks what it reports: trigger volumes passed,
 * barriers hit, damage taken. The fixture leaves the bus settled with the engine on and full
 * throttle, so it drives off as soon as a test steps time. Contact logs on the objects record
 * events as text, which tests compare in order or count. The last test leaves the fixture's engine
 * aside and compares two whole runs of its own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsTestScene.h"
#include "support/BusScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using engine::VehicleController;
using testing_support::ContactLog;

class VehicleWorldTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    testing_support::buildGround(engine());
    bus = &testing_support::buildBus(engine(), {0, 0.6f, 0});
    car = bus->getComponent<VehicleController>();
    // The log is attached before the bus settles, so the exact event lists below also rule out
    // stray trigger or collision events with the ground in that time.
    busLog = &bus->addComponent<ContactLog>();
    runFor(1.0);
    car->startEngine();
    car->setThrottleInput(1.0f);
  }
  engine::SceneObject* bus = nullptr;
  VehicleController* car = nullptr;
  ContactLog* busLog = nullptr;
};

TEST_F(VehicleWorldTest, DrivingThroughACheckPostEntersAndLeavesItOnce) {
  auto& post = testing_support::makeBox(engine(), "Post", {0, 2, 40}, {8, 4, 3},
                                        testing_support::Motion::Trigger);
  post.setTag("CheckPost");
  auto& postLog = post.addComponent<ContactLog>();
  runFor(20.0);
  ASSERT_GT(bus->transform().position().z, 60.0f);
  // An entry reads as event, then the other object's name, tag and layer. Comparing whole lists
  // proves one enter and one exit, in that order.
  EXPECT_EQ(postLog.events,
            (std::vector<std::string>{"trigger-enter Bus Player 0", "trigger-exit Bus Player 0"}));
  EXPECT_EQ(busLog->events, (std::vector<std::string>{"trigger-enter Post CheckPost 0",
                                                      "trigger-exit Post CheckPost 0"}));
  // Wheel rays do not stand on trigger volumes: the bus never rose over it.
  EXPECT_LT(bus->transform().position().y, 0.7f);
}

TEST_F(VehicleWorldTest, HittingABarrierOnALayerReportsItsLayerTagAndContactPoint) {
  auto& barrier = testing_support::makeBox(engine(), "Barrier", {0, 1.5f, 30}, {6, 3, 1},
                                           testing_support::Motion::Static);
  barrier.setTag("Obstacle");
  barrier.setLayer(9);
  runFor(12.0);
  // It bounces off and, throttle still down, hits again.
  ASSERT_GE(busLog->count("collision-enter Barrier Obstacle 9"), 1);
  // The first impact, because later bounces can meet the barrier at another place or angle.
  const engine::Collision& hit = busLog->entered.front();
  ASSERT_FALSE(hit.contacts.empty());
  // The bus's nose meets the barrier's near face at z = 29.5, pushed back towards -Z.
  EXPECT_NEAR(hit.contacts.front().point.z, 29.5f, 0.3f);
  EXPECT_LT(hit.contacts.front().normal.z, -0.9f);
  EXPECT_GT(car->damage(), 0.0f);
  EXPECT_LT(bus->transform().position().z, 24.5f);  // it did not pass through
}

TEST_F(VehicleWorldTest, WithTheDamageSwitchOffImpactsDoNoDamage) {
  car->setDamageEnabled(false);
  testing_support::makeBox(engine(), "Barrier", {0, 1.5f, 30}, {6, 3, 1},
                           testing_support::Motion::Static);
  runFor(12.0);
  // The collision must still be reported; otherwise zero damage could simply mean that the bus
  // missed.
  EXPECT_GE(busLog->count("collision-enter Barrier Untagged 0"), 1);
  EXPECT_FLOAT_EQ(car->damage(), 0.0f);
}

// One scripted drive in a fresh engine: throttle, a turn, a stop. Returns the bus's positions.
std::vector<Vec3> scriptedDrive() {
  engine::Engine e;
  testing_support::buildGround(e);
  auto& bus = testing_support::buildBus(e, {0, 0.6f, 0});
  auto* car = bus.getComponent<VehicleController>();
  std::vector<Vec3> track;
  auto run = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      // A fixed step, independent of real time, is what lets two runs be compared position by
      // position.
      e.frame(1.0f / 60.0f);
      track.push_back(bus.transform().position());
    }
  };
  run(60);
  car->startEngine();
  car->setThrottleInput(1.0f);
  run(300);
  car->setSteerInput(0.7f);
  run(180);
  car->setSteerInput(0.0f);
  car->setThrottleInput(0.0f);
  car->setBrakeInput(1.0f);
  run(180);
  return track;
}

TEST_F(VehicleWorldTest, TheSameInputsGiveTheSamePositions) {
  // The fixture has already created an engine, which has to go before the drives create theirs.
  shutdown();  // one engine at a time
  const std::vector<Vec3> first = scriptedDrive();
  const std::vector<Vec3> second = scriptedDrive();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i)
    ASSERT_EQ(first[i], second[i]) << "frame " << i;
  // Two buses that never moved would match as well, so the drive must have covered real distance.
  EXPECT_GT(glm::length(first.back() - first.front()), 30.0f);
}

}  // namespace
