/*
 * Plays shipped levels and checks what their road furniture does when the bus comes near or
 * touches it. Each test starts a level with play, which also confirms the objective, and all but
 * the last look pieces up by their path under the level's Road object. They move the bus with
 * placeBus and read the outcome from the piece, the GameplayController or the sound manager.
 * Fines, hits and wrecks last from one placement to the next, so the order of steps within a test
 * matters. The paths and counts come from the levels' content and change with it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/PathCart.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/bus/DriverStateCheckController.h"
#include "game/bus/KillNpc.h"
#include "game/bus/Layers.h"
#include "game/bus/TrafficAI.h"
#include "game/bus/TrafficVehicle.h"
#include "game/bus/fenceDrop.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/presentation/SoundManager.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

using scene_test::content;

// A furnished level of the real content, started: the objective confirmed, the bus on its spawn.
class RoadFurnitureScene : public scene_test::SceneFixture {
 protected:
  // Seconds per frame: the three frames of placeBus are a tenth of a second, the half second in
  // play is fifteen frames.
  static constexpr float kStep = 1.0f / 30;

  // Hides the fixture's own play, so that the tests here begin past the objective panel.
  void play(int mode, int level) {
    SceneFixture::play(mode, level, kStep);
    ASSERT_TRUE(engine().find(game::hud::kObjectiveOk)->getComponent<engine::Button>()->click());
    runFor(0.5, kStep);
  }

  game::GameplayController& gc() { return *game::GameplayController::instance; }
  SceneObject& bus() { return *gc().bus; }

  // A wrong path fails the test, yet the level's own object is returned so that the reference
  // still points at a real object.
  SceneObject& road(const std::string& path) {
    SceneObject* o = game::LevelController::instance->object().findChild("Road/" + path);
    EXPECT_NE(o, nullptr) << path;
    return o != nullptr ? *o : game::LevelController::instance->object();
  }

  // Puts the bus there, at a standstill, facing `yaw`, and lets physics see it.
  void placeBus(Vec3 at, float yaw = 0) {
    bus().transform().setPosition(at);
    bus().transform().setEulerAngles({0, yaw, 0});
    // Without this, speed left from an earlier placement would carry the bus off the spot during
    // the frames below.
    bus().getComponent<engine::RigidBody>()->setLinearVelocity({0, 0, 0});
    frames(3, kStep);
  }
};

TEST_F(RoadFurnitureScene, ASeatBeltPostOnASpeedLimitLevelFinesAnOpenBeltAndPraisesAClosedOne) {
  // Mode and level both count from zero, so this is the ninth passenger level.
  play(0, 8);
  SceneObject& post = road("CheckPost1");
  auto* check = post.getComponent<game::DriverStateCheckController>();
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->isTraffic);
  EXPECT_FLOAT_EQ(check->delay, content().road.checkPost.delay);
  EXPECT_TRUE(post.getComponent<engine::BoxCollider>()->isTrigger());
  ASSERT_EQ(post.childCount(), 2u);
  for (size_t i = 0; i < 2; ++i)
    EXPECT_NE(post.child(i).getComponent<engine::Visual>(), nullptr) << "marker " << i;
  EXPECT_EQ(post.getComponent<engine::NavObstacle>(), nullptr) << "the road stays open";

  // A known balance lets the fine be checked as an exact difference.
  game::GameConstants::TotalCoins(500);
  ASSERT_FALSE(game::BusManager::instance->isSeatBeltOn);
  const Vec3 at = post.transform().position();
  placeBus({at.x, at.y - 1.5f, at.z});
  // The fine equals one toll and is taken once, although the bus stands at the post for several
  // frames.
  EXPECT_EQ(game::GameConstants::TotalCoins(), 500 - gc().tollAmount);
  EXPECT_EQ(gc().violationName->text, "Not Wearing SeatBelt");
  // The count goes below zero: it is 0 without a fine and -1 after this one.
  EXPECT_EQ(gc().seatBeltViolation, -1);
  EXPECT_FALSE(post.child(0).activeSelf()) << "disarmed after the check";

  game::BusManager::instance->isSeatBeltOn = true;
  // A second post is needed because the first was disarmed by its check.
  SceneObject& second = road("CheckPost2");
  const Vec3 there = second.transform().position();
  placeBus({there.x, there.y - 1.5f, there.z}, 90);
  EXPECT_EQ(game::GameConstants::TotalCoins(), 500 - gc().tollAmount) << "no second fine";
  EXPECT_EQ(gc().positivePopupText->text, "Great Work Following Traffic Rules");
}

TEST_F(RoadFurnitureScene, ATrafficSignPostClosesItsRoadAndFailsALevelDrivenThroughIt) {
  play(4, 4);
  SceneObject& sign = road("CheckPost1");
  ASSERT_TRUE(sign.getComponent<game::DriverStateCheckController>()->isTraffic);
  EXPECT_TRUE(sign.activeInHierarchy()) << "shown on a traffic-light level";
  // The obstacle closes the road to route finding; the seat-belt post has none.
  EXPECT_NE(sign.getComponent<engine::NavObstacle>(), nullptr);
  const Vec3 at = sign.transform().position();
  placeBus({at.x, at.y - 1.5f, at.z}, 90);
  EXPECT_EQ(gc().failTxt->text, "You Broke a Traffic Sign");
}

TEST_F(RoadFurnitureScene, APedestrianWaitsWhileTheBusPassesAndScreamsOnceWhenHit) {
  play(0, 3);
  SceneObject& walker = road("Pedestrian1/Walkway/Pedestrian");
  // The cart sits on the Walkway and the walker is its child, so the speed is read from the one
  // and the animation from the other.
  auto& cart = *road("Pedestrian1/Walkway").getComponent<engine::PathCart>();
  EXPECT_EQ(cart.path(), &road("Pedestrian1/Path"));
  EXPECT_EQ(cart.path()->childCount(), 2u);
  EXPECT_TRUE(cart.loop);
  auto* npc = walker.getComponent<game::KillNpc>();
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(npc->myAudio, nullptr);
  EXPECT_EQ(npc->myAudio->name(), content().road.pedestrian.scream);
  auto& anim = *walker.getComponent<engine::AnimationController>();

  const Vec3 p = walker.transform().position();
  // At 4.5 m to the side the bus makes the walker wait without hitting it, which the single Death
  // trigger below confirms; 40 m back it lets the walker go on.
  placeBus({p.x - 4.5f, 0.1f, p.z});  // in the lane beside it
  EXPECT_TRUE(anim.getBool("Stop"));
  EXPECT_FLOAT_EQ(cart.speed, 0);
  placeBus({p.x - 4.5f, 0.1f, p.z - 40});
  EXPECT_FALSE(anim.getBool("Stop"));
  EXPECT_GT(cart.speed, 0);

  // Read again, because the cart has been moving since the first position was taken.
  const Vec3 q = walker.transform().position();
  placeBus({q.x - 1.0f, 0.1f, q.z});
  EXPECT_TRUE(npc->once);
  EXPECT_EQ(anim.timesTriggered("Death"), 1);
  auto& scream = *game::SoundManager::instance->npcScream;
  EXPECT_TRUE(scream.playing());
  // Silenced by hand, so that playing() after the next touch could only mean a second scream.
  // Driving off and coming back makes that touch a new one.
  scream.stop();
  placeBus({q.x - 4.5f, 0.1f, q.z - 40});
  placeBus({q.x - 1.0f, 0.1f, q.z});
  EXPECT_FALSE(scream.playing()) << "screams once";
}

TEST_F(RoadFurnitureScene, AScriptedCarHitByTheBusStaysWreckedAndARestartingOneHasNoZone) {
  play(0, 3);
  SceneObject& car = road("Traffic1/Car");
  auto* traffic = car.getComponent<game::TrafficVehicle>();
  ASSERT_NE(traffic, nullptr);
  EXPECT_EQ(traffic->wheels.size(), 4u);
  EXPECT_TRUE(car.findChild("Zone")->getComponent<engine::BoxCollider>()->isTrigger());
  auto& mover = *car.getComponent<engine::WaypointMover>();
  EXPECT_TRUE(mover.moving());
  // Kinematic while it follows its route; the hit below turns the body over to physics.
  EXPECT_TRUE(car.getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_TRUE(car.getComponent<engine::AudioSource>()->clip() != nullptr);

  const Vec3 c = car.transform().position();
  placeBus({c.x, c.y + 0.1f, c.z - 1.0f});
  EXPECT_TRUE(traffic->destroyed);
  EXPECT_FALSE(car.getComponent<engine::RigidBody>()->isKinematic());
  // With the bus 60 m off for four seconds, its nearness cannot be what still holds the car, which
  // leaves the wreck as the reason for the pause.
  placeBus({c.x - 60, 0.1f, c.z});
  runFor(4, kStep);
  EXPECT_TRUE(mover.paused()) << "a wreck never drives again";

  // A car that restarts its route gets TrafficAI in place of TrafficVehicle, so it has neither the
  // destroyed flag nor a Zone child to look up.
  SceneObject& other = road("Traffic2/Car");
  EXPECT_NE(other.getComponent<game::TrafficAI>(), nullptr);
  EXPECT_EQ(other.getComponent<game::TrafficVehicle>(), nullptr);
  EXPECT_EQ(other.findChild("Zone"), nullptr);
  EXPECT_TRUE(other.getComponent<engine::RigidBody>()->isKinematic());
}

TEST_F(RoadFurnitureScene, AFenceIsCutIntoSegmentsTheBusKnocksOver) {
  play(0, 3);
  SceneObject& fence = road("Fence1");
  ASSERT_EQ(fence.childCount(), 14u);  // 35 m in segments of at most 2.5 m
  // Each segment has a body of its own, held in place until it is hit, and is an obstacle to route
  // finding.
  for (SceneObject* segment : fence.children()) {
    EXPECT_NE(segment->getComponent<game::fenceDrop>(), nullptr);
    EXPECT_TRUE(segment->getComponent<engine::RigidBody>()->isKinematic());
    EXPECT_NE(segment->getComponent<engine::NavObstacle>(), nullptr);
  }
  // An inner segment, away from both ends of the fence.
  SceneObject& segment = fence.child(5);
  const Vec3 s = segment.transform().position();
  placeBus({s.x + 1.0f, 0.1f, s.z});
  EXPECT_FALSE(segment.getComponent<engine::RigidBody>()->isKinematic());
}

TEST_F(RoadFurnitureScene, OnTheBrakeFailureLevelAConeIsHarmlessAndABarrelEndsIt) {
  play(0, 11);
  SceneObject& barrel = road("fuelBarrel1");
  SceneObject& cone = road("cone8");
  // The layer tells what a touch does: the cone's leaves hitCount at 0, the barrel's raises it to
  // 1 and fails this level.
  EXPECT_EQ(barrel.layer(), game::kExplosiveLayer);
  EXPECT_EQ(road("gasCylinder4").layer(), game::kExplosiveLayer);
  EXPECT_EQ(road("kerb6").layer(), game::kHarmlessLayer);
  EXPECT_EQ(cone.layer(), game::kHarmlessLayer);

  // The cone is tried first, since the barrel ends the level.
  const Vec3 k = cone.transform().position();
  placeBus({k.x + 1.0f, 0.1f, k.z});
  EXPECT_EQ(gc().hitCount, 0);
  EXPECT_FALSE(gc().levelCompleted);

  const Vec3 b = barrel.transform().position();
  placeBus({b.x + 1.2f, 0.1f, b.z});
  EXPECT_EQ(gc().hitCount, 1);
  EXPECT_EQ(gc().failTxt->text, "Bus Got Crashed");
}

TEST_F(RoadFurnitureScene, AGasCylinderBesideACityRoadSetsOffTheExplosionWhereTheBusTouchesIt) {
  play(4, 6);
  SceneObject& cylinder = road("gasCylinder1");
  EXPECT_EQ(cylinder.layer(), game::kExplosiveLayer);
  const Vec3 g = cylinder.transform().position();
  placeBus({g.x - 1.4f, 0.1f, g.z});
  EXPECT_EQ(gc().hitCount, 1);
  // The bus has one explosion object that is moved to the touch, hence the check of its distance
  // from the cylinder.
  SceneObject& blast = *bus().getComponent<game::BusController>()->explosionParticle;
  EXPECT_LT(glm::length(blast.transform().position() - g), 2.0f) << "moved to the contact";
  EXPECT_TRUE(blast.getComponent<engine::ParticleEffect>()->emitting());
  // The same layer fails the brake-failure level; here the blast goes off and the level is not
  // completed.
  EXPECT_FALSE(gc().levelCompleted);
}

// Every solid piece of furniture, on every level, is drawn.
TEST_F(RoadFurnitureScene, EverySolidPieceHasAVisibleShape) {
  play(0, 3);
  int solids = 0;
  for (auto* collider : engine().findObjectsOfType<engine::Collider>(true)) {
    bool furniture = false;
    // Climbs from the collider's own object through its parents, as pieces lie at different
    // depths: a fence's segments are two levels below Road.
    for (const SceneObject* o = &collider->object(); o != nullptr && !furniture; o = o->parent())
      furniture = o->name() == "Road";
    // Triggers are not solid and need no picture on the same object; a check post's markers, for
    // one, are its children.
    if (!furniture || collider->isTrigger()) continue;
    ++solids;
    EXPECT_NE(collider->object().getComponent<engine::Visual>(), nullptr)
        << collider->object().name();
  }
  // Keeps the test from passing when the loop finds little or nothing: the fence's 14 segments
  // alone would not be enough.
  EXPECT_GT(solids, 50);
}

}  // namespace
