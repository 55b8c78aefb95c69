#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using testing_support::ContactLog;
using testing_support::makeBox;
using testing_support::Motion;

// Writes its object's position on every fixed step, as a tween or a mover would.
class ScriptedPath : public engine::Component {
 public:
  ScriptedPath(Vec3 from, Vec3 velocity) : from_(from), velocity_(velocity) {}
  void physicsStep() override {
    ++steps_;
    transform().setPosition(from_ + velocity_ * (static_cast<float>(steps_) / 50.0f));
  }
  Vec3 expected() const { return from_ + velocity_ * (static_cast<float>(steps_) / 50.0f); }

 private:
  Vec3 from_;
  Vec3 velocity_;
  int steps_ = 0;
};

class KinematicTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    makeBox(engine(), "Ground", {0, -0.5f, 0}, {60, 1, 60}, Motion::Static);
    wall = &makeBox(engine(), "Wall", {0, 1.5f, 10}, {6, 3, 0.5f}, Motion::Static);
  }
  engine::SceneObject* wall = nullptr;
};

TEST_F(KinematicTest, AKinematicBodyDrivenIntoAWallGoesWhereTheScriptPutsIt) {
  auto& pusher = makeBox(engine(), "Pusher", {0, 1.0f, 0}, {2, 2, 1}, Motion::Kinematic);
  auto& path = pusher.addComponent<ScriptedPath>(Vec3{0, 1.0f, 0}, Vec3{0, 0, 8});
  auto& log = pusher.addComponent<ContactLog>();
  for (int i = 0; i < 120; ++i) {
    frame(1.0f / 50.0f);
    ASSERT_EQ(pusher.transform().position(), path.expected()) << "step " << i;
  }
  EXPECT_GT(pusher.transform().position().z, 15.0f);
  EXPECT_EQ(wall->transform().position(), (Vec3{0, 1.5f, 10}));
  EXPECT_TRUE(log.events.empty());  // kinematic against static: no collision
}

TEST_F(KinematicTest, AKinematicBodyPushesADynamicOneAheadOfItInsteadOfPassingThrough) {
  auto& pusher = makeBox(engine(), "Pusher", {0, 1.0f, 0}, {2, 2, 1}, Motion::Kinematic);
  auto& path = pusher.addComponent<ScriptedPath>(Vec3{0, 1.0f, 0}, Vec3{0, 0, 6});
  auto& crate = makeBox(engine(), "Crate", {0, 0.5f, 3}, {1, 1, 1}, Motion::Dynamic, 50.0f);
  auto& log = crate.addComponent<ContactLog>();
  for (int i = 0; i < 50; ++i) {  // 1 s: the pusher's face reaches z = 6.5
    frame(1.0f / 50.0f);
    // The crate's back face never falls behind the pusher's front face.
    ASSERT_GT(crate.transform().position().z - 0.5f, pusher.transform().position().z + 0.5f - 0.05f)
        << "step " << i;
  }
  EXPECT_EQ(log.count("collision-enter Pusher Untagged 0"), 1);
  EXPECT_GT(crate.transform().position().z, 6.95f);
  EXPECT_GT(crate.getComponent<engine::RigidBody>()->linearVelocity().z, 4.0f);
  // Let go, the crate slides on into the wall, which stops it on the near side.
  path.setEnabled(false);
  runFor(1.5);
  EXPECT_LT(crate.transform().position().z, 10.0f - 0.25f - 0.5f + 0.05f);
}

TEST_F(KinematicTest, AFastBodyDoesNotPassThroughAThinWall) {
  auto& dart = makeBox(engine(), "Dart", {0, 1.5f, 0}, {0.3f, 0.3f, 0.3f}, Motion::Dynamic);
  engine().service<engine::PhysicsWorld>().setGravity({0, 0, 0});
  frame();
  dart.getComponent<engine::RigidBody>()->setLinearVelocity({0, 0, 60});  // 1.2 m a step
  runFor(1.0);
  EXPECT_LT(dart.transform().position().z, 10.0f);
}

TEST_F(KinematicTest, ABodyLetGoFromKinematicStartsAtRestWhereverItWasPlaced) {
  auto& bus = makeBox(engine(), "Bus", {0, 0.5f, 0}, {1, 1, 1}, Motion::Kinematic);
  frame();
  bus.transform().setPosition({20, 0.5f, 20});  // placed at a spawn point while frozen
  frame();
  auto* body = bus.getComponent<engine::RigidBody>();
  body->setKinematic(false);
  runFor(0.5);
  EXPECT_NEAR(glm::length(bus.transform().position() - Vec3{20, 0.5f, 20}), 0.0f, 0.02f);
  EXPECT_LT(glm::length(body->linearVelocity()), 0.1f);
}

// Fence segments stand against each other and on the ground as kinematic bodies: no narrow phase
// runs for them, until one is let go and falls onto the ground.
TEST_F(KinematicTest, StillFencesCostNoNarrowPhaseAndOneLetGoLandsOnTheGround) {
  std::vector<engine::SceneObject*> fence;
  for (int i = 0; i < 4; ++i)
    fence.push_back(&makeBox(engine(), "Fence", {-3.0f + 2.0f * static_cast<float>(i), 1.0f, -5},
                             {2.01f, 2, 0.2f}, Motion::Kinematic));
  auto& log = fence[1]->addComponent<ContactLog>();
  runFor(0.5);
  btDispatcher& dispatcher = *engine().service<engine::PhysicsWorld>().bullet().getDispatcher();
  EXPECT_EQ(dispatcher.getNumManifolds(), 0);
  EXPECT_TRUE(log.events.empty());

  fence[1]->transform().setPosition({-1, 4, -8});  // lifted clear, then let go
  frame();
  fence[1]->getComponent<engine::RigidBody>()->setKinematic(false);
  runFor(1.5);
  EXPECT_EQ(log.count("collision-enter Ground Untagged 0"), 1);
  EXPECT_LT(fence[1]->transform().position().y, 1.2f);
}

}  // namespace
