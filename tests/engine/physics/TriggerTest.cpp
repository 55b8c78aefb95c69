/*
 * Checks that trigger volumes report each visitor's enter and exit once, to both sides, however
 * the overlap begins or ends: by driving through, disabling a collider, deactivating or destroying
 * an object, switching a body to kinematic, or moving the trigger itself. The fixture gives every
 * test one zone with a log and no gravity. Tests add visitors, run the clock, and compare both
 * logs with the number of live pairs in the contact tracker.
 */
#include <gtest/gtest.h>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using testing_support::ContactLog;
using testing_support::makeBox;
using testing_support::Motion;

// Moves its object along +Z at a set speed on every fixed step, as a script would.
class Slide : public engine::Component {
 public:
  explicit Slide(float speed) : speed_(speed) {}
  // Writes the transform rather than a velocity, so the same component drives dynamic and
  // kinematic bodies alike.
  void physicsStep() override {
    transform().translate({0, 0, speed_ * engine().clock().deltaTime()});
  }

 private:
  float speed_;
};

class TriggerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine().service<engine::PhysicsWorld>().setGravity({0, 0, 0});
    // A 4 m cube centred at z = 10, so it covers z from 8 to 12. Without gravity, visitors stay at
    // the height where they are placed.
    zone = &makeBox(engine(), "Zone", {0, 0, 10}, {4, 4, 4}, Motion::Trigger);
    zone->setTag("CheckPost");
    zoneLog = &zone->addComponent<ContactLog>();
  }
  engine::SceneObject& visitor(Vec3 at, Motion motion = Motion::Dynamic) {
    auto& v = makeBox(engine(), "Bus", at, {1, 1, 1}, motion);
    v.setTag("Player");
    // Points to the log of the latest visitor only, since each call replaces it.
    visitorLog = &v.addComponent<ContactLog>();
    return v;
  }
  const engine::ContactTracker& contacts() {
    return engine().service<engine::PhysicsWorld>().contacts();
  }

  engine::SceneObject* zone = nullptr;
  ContactLog* zoneLog = nullptr;
  ContactLog* visitorLog = nullptr;
};

TEST_F(TriggerTest, ABodyDrivingThroughGetsEnterAndExitOnceOnBothSides) {
  for (Motion m : {Motion::Dynamic, Motion::Kinematic}) {
    SCOPED_TRACE(m == Motion::Dynamic ? "dynamic" : "kinematic");
    // The zone outlives both rounds, so its log must be emptied before the second visitor arrives.
    zoneLog->events.clear();
    zoneLog->triggerStays = 0;
    auto& bus = visitor({0, 0, 0}, m);
    bus.addComponent<Slide>(10.0f);
    runFor(2.0);  // through the zone (z 8..12) and out

    EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"trigger-enter Bus Player 0",
                                                         "trigger-exit Bus Player 0"}));
    EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"trigger-enter Zone CheckPost 0",
                                                            "trigger-exit Zone CheckPost 0"}));
    // Inside for about (4 m + 1 m) / 10 m/s = 0.5 s of 50 Hz steps.
    EXPECT_NEAR(zoneLog->triggerStays, 24, 3);
    // A trigger pushes nothing.
    EXPECT_GT(bus.transform().position().z, 19.0f);
    // Removes this round's bus before the next one starts from the same place.
    bus.destroy();
    frame();
  }
}

TEST_F(TriggerTest, DisablingTheTriggerInsideDeliversExitOnceAndReEnablingEntersAgain) {
  visitor({0, 0, 10});
  runFor(0.2);
  ASSERT_EQ(zoneLog->count("trigger-enter Bus Player 0"), 1);
  ASSERT_EQ(contacts().livePairs(), 1u);

  auto* box = zone->getComponent<engine::BoxCollider>();
  box->setEnabled(false);
  // The exit arrives from within setEnabled, before any step runs. The later checks make sure that
  // stepping on does not deliver it a second time.
  EXPECT_EQ(zoneLog->count("trigger-exit Bus Player 0"), 1);
  EXPECT_EQ(visitorLog->count("trigger-exit Zone CheckPost 0"), 1);
  EXPECT_EQ(contacts().livePairs(), 0u);
  runFor(0.5);
  EXPECT_EQ(zoneLog->count("trigger-exit Bus Player 0"), 1);
  EXPECT_EQ(visitorLog->events.size(), 2u);

  box->setEnabled(true);
  runFor(0.1);
  // The bus has not moved, so enabling the collider again must find the overlap afresh and report
  // a new enter.
  EXPECT_EQ(zoneLog->count("trigger-enter Bus Player 0"), 2);
}

// A post that disarms itself on entry, as check posts and pickups do.
class DisarmOnEntry : public engine::Component {
 public:
  // Disables the collider while its own enter is being delivered, so the pair ends in the middle
  // of the report that began it.
  void triggerEnter(engine::SceneObject&) override {
    object().getComponent<engine::BoxCollider>()->setEnabled(false);
    ++entries;
  }
  int entries = 0;
};

TEST_F(TriggerTest, ATriggerDisabledFromItsOwnEnterHookEndsThePairAfterTheEnter) {
  auto& disarm = zone->addComponent<DisarmOnEntry>();
  auto& bus = visitor({0, 0, 0});
  bus.addComponent<Slide>(10.0f);
  runFor(2.0);
  EXPECT_EQ(disarm.entries, 1);
  // The visitor must still hear enter before exit. The bus then drives on through the disabled
  // zone without a second enter.
  EXPECT_EQ(visitorLog->events, (std::vector<std::string>{"trigger-enter Zone CheckPost 0",
                                                          "trigger-exit Zone CheckPost 0"}));
  EXPECT_EQ(zoneLog->count("trigger-exit Bus Player 0"), 1);
  EXPECT_EQ(contacts().livePairs(), 0u);
}

TEST_F(TriggerTest, DeactivatingOrDestroyingTheVisitorEndsItsPairCleanly) {
  auto& bus = visitor({0, 0, 10});
  runFor(0.2);
  bus.setActive(false);
  // Deactivating ends the pair at once, whereas the destroyed visitor below is checked only after
  // a frame has run.
  EXPECT_EQ(zoneLog->count("trigger-exit Bus Player 0"), 1);
  EXPECT_EQ(contacts().livePairs(), 0u);
  runFor(0.2);
  bus.setActive(true);
  runFor(0.2);
  EXPECT_EQ(zoneLog->count("trigger-enter Bus Player 0"), 2);
  bus.destroy();
  frame();
  EXPECT_EQ(zoneLog->count("trigger-exit Bus Player 0"), 2);
  EXPECT_EQ(contacts().livePairs(), 0u);
  runFor(0.2);
  // Two enters and two exits in all, with nothing more reported for the destroyed bus.
  EXPECT_EQ(zoneLog->events.size(), 4u);
}

TEST_F(TriggerTest, MakingAVisitorKinematicInsideKeepsItInside) {
  auto& bus = visitor({0, 0, 10});
  runFor(0.2);
  auto* body = bus.getComponent<engine::RigidBody>();
  // Neither switch may look like leaving and coming back, so the log must hold the first enter
  // alone.
  body->setKinematic(true);
  runFor(0.2);
  body->setKinematic(false);
  runFor(0.2);
  EXPECT_EQ(zoneLog->events, std::vector<std::string>{"trigger-enter Bus Player 0"});
}

TEST_F(TriggerTest, ATriggerOnABodysChildAlsoTellsTheBodysObject) {
  auto& bus = visitor({0, 0, 0});
  auto& sensor = engine().createObject("Sensor", &bus);
  sensor.transform().setLocalPosition({0, 0, 3});
  // The sensor covers z from 2.5 to 3.5, where the kerb stands. It is clear of the bus's own box
  // and well short of the zone, which starts at z = 8.
  sensor.addComponent<engine::SphereCollider>(0.5f).setTrigger(true);
  auto& sensorLog = sensor.addComponent<ContactLog>();
  makeBox(engine(), "Kerb", {0, 0, 3}, {1, 1, 1}, Motion::Static).setTag("Kerb");
  runFor(0.1);
  EXPECT_EQ(sensorLog.events, std::vector<std::string>{"trigger-enter Kerb Kerb 0"});
  EXPECT_EQ(visitorLog->count("trigger-enter Kerb Kerb 0"), 1);
  EXPECT_TRUE(zoneLog->events.empty());
  // The sensor never reports its own bus.
  EXPECT_EQ(visitorLog->events.size(), 1u);
}

TEST_F(TriggerTest, AStaticColliderMovedByItsTransformFindsBodiesInIt) {
  visitor({0, 0, 0});
  runFor(0.1);
  EXPECT_TRUE(zoneLog->events.empty());
  // The zone has no body, so only its transform is written. It now covers z from -1 to 3, and the
  // bus at 0 is inside.
  zone->transform().setPosition({0, 0, 1});  // a pedestrian's zone riding its cart
  runFor(0.1);
  EXPECT_EQ(zoneLog->count("trigger-enter Bus Player 0"), 1);
}

}  // namespace
