#include <cmath>
#include <limits>

#include "engine/nav/PathCart.h"
#include "engine/nav/WaypointMover.h"
#include "game/bus/BusFixture.h"
#include "game/bus/DriverStateCheckController.h"
#include "game/bus/ExplosiveContactHandler.h"
#include "game/bus/KillNpc.h"
#include "game/bus/Layers.h"
#include "game/bus/TrafficAI.h"
#include "game/bus/TrafficVehicle.h"
#include "game/bus/WheelSpinner.h"
#include "game/bus/fenceDrop.h"

namespace {

class RoadRules : public bus_test::BusTest {
 protected:
  // A check post with its trigger box and its two markers, away from the bus.
  game::DriverStateCheckController& post(engine::Vec3 at, engine::SceneObject* parent = nullptr) {
    auto& o = engine().createObject("Post", parent);
    o.transform().setPosition(at);
    o.addComponent<engine::BoxCollider>(engine::Vec3{10, 4, 4}).setTrigger(true);
    engine().createObject("MarkerA", &o);
    engine().createObject("MarkerB", &o);
    auto& p = o.addComponent<game::DriverStateCheckController>();
    p.delay = 2;
    return p;
  }
  // The bus rolling forward at `kmh` as the vehicle reads it.
  void rollAt(float kmh) {
    auto* body = bus->getComponent<engine::RigidBody>();
    float v = kmh / 3.6f;
    body->setLinearVelocity({0, 0, v});
    while (vehicle().speed() < kmh) {
      v = std::nextafter(v, std::numeric_limits<float>::infinity());
      body->setLinearVelocity({0, 0, v});
    }
    ASSERT_NEAR(vehicle().speed(), kmh, 1e-3f);
  }
  void placeBus(engine::Vec3 at) {
    bus->transform().setPosition(at);
    frames(3);
  }
  // A path of waypoints along +Z from `from`.
  engine::SceneObject& path(engine::Vec3 from, float length) {
    auto& p = engine().createObject("Path");
    engine().createObject("A", &p).transform().setPosition(from);
    engine().createObject("B", &p).transform().setPosition(from + engine::Vec3{0, 0, length});
    return p;
  }
};

struct BeltCase {
  bool belted;
  float kmh;
  int finePaid;  // 0: praised
  const char* violation;
  const char* fineLine;
  int violations;
};

class SeatBeltPost : public RoadRules, public testing::WithParamInterface<BeltCase> {};

TEST_P(SeatBeltPost, PraisesOrFinesOncePerPass) {
  const BeltCase& c = GetParam();
  buildBusScene();
  gc().tollAmount = 150;
  auto& p = post({40, 0, 0});
  busManager->isSeatBeltOn = c.belted;
  game::GameConstants::TotalCoins(100);
  rollAt(c.kmh);
  p.CheckSeatBelt();
  EXPECT_EQ(coins(), 100 - c.finePaid) << "a fine may take the balance below zero";
  EXPECT_EQ(gc().seatBeltViolation, c.violations);
  if (c.finePaid == 0) {
    EXPECT_TRUE(shown(gc().positivePopup));
    EXPECT_EQ(text(gc().positivePopupText), "Great Work Following Traffic Rules");
    EXPECT_FALSE(shown(gc().negativePopup));
  } else {
    EXPECT_TRUE(shown(gc().negativePopup));
    EXPECT_EQ(text(gc().violationName), c.violation);
    EXPECT_EQ(text(gc().coinsDeducted), c.fineLine);
    EXPECT_EQ(gc().violationName->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(shown(gc().speedIcon), c.belted);
    EXPECT_EQ(shown(gc().seatBeltIcon), !c.belted);
  }
  EXPECT_FALSE(p.object().getComponent<engine::BoxCollider>()->enabled()) << "disarmed";
  EXPECT_FALSE(p.object().child(0).activeSelf());
  runFor(2.1);
  EXPECT_FALSE(shown(gc().positivePopup));
  EXPECT_FALSE(shown(gc().negativePopup));
  EXPECT_FALSE(shown(gc().speedIcon));
  EXPECT_FALSE(shown(gc().seatBeltIcon));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SeatBeltPost,
    testing::Values(BeltCase{true, 69.9f, 0, "", "", 0},
                    BeltCase{true, 70, 150, "OverSpeeding", "OverSpeeding Fine: 150", 0},
                    BeltCase{false, 30, 150, "Not Wearing SeatBelt", "Seatbelt Fine: 150", -1},
                    BeltCase{false, 95, 150, "Not Wearing SeatBelt", "Seatbelt Fine: 150", -1}));

TEST_F(RoadRules, APostRearmsTwentySecondsAfterACheck) {
  buildBusScene();
  gc().tollAmount = 100;
  auto& p = post({40, 0, 0});
  game::GameConstants::TotalCoins(0);
  placeBus({40, 0.6f, 0});
  EXPECT_EQ(coins(), -100);
  placeBus({0, 0.6f, 0});
  runFor(10);
  placeBus({40, 0.6f, 0});  // passed again within 20 s
  EXPECT_EQ(coins(), -100);
  placeBus({0, 0.6f, 0});
  runFor(9.9);
  EXPECT_TRUE(p.object().child(1).activeSelf()) << "armed again";
  EXPECT_TRUE(p.object().getComponent<engine::BoxCollider>()->enabled());
  placeBus({40, 0.6f, 0});
  EXPECT_EQ(coins(), -200);
  EXPECT_EQ(gc().seatBeltViolation, -2);
}

TEST_F(RoadRules, ATrafficSignPostExistsOnTrafficLightLevelsAndFailsTheLevel) {
  buildBusScene([](game::LevelController& l) { l.isTrafficLight = true; });
  engine::SceneObject& levelObject = modeObjects[1]->child(0);
  auto& sign = post({40, 0, 0}, &levelObject);
  sign.isTraffic = true;
  startLevel();
  gc().OkButtonPressed();
  EXPECT_TRUE(sign.object().activeInHierarchy());
  placeBus({40, 0.6f, 0});
  EXPECT_EQ(text(gc().failTxt), "You Broke a Traffic Sign");
  EXPECT_TRUE(gc().levelCompleted);
}

TEST_F(RoadRules, WithoutTrafficLightsTheSignIsHiddenAndOnARaceEveryPostGoesAfterThreeSeconds) {
  buildBusScene([](game::LevelController& l) { l.isRace = true; });
  engine::SceneObject& levelObject = modeObjects[1]->child(0);
  auto& sign = post({40, 0, 0}, &levelObject);
  sign.isTraffic = true;
  auto& belt = post({-40, 0, 0}, &levelObject);
  startLevel();
  EXPECT_FALSE(sign.object().activeSelf());
  EXPECT_TRUE(belt.object().activeSelf());
  runFor(3.1);
  EXPECT_FALSE(belt.object().activeSelf());
}

TEST_F(RoadRules, APedestrianWaitsForTheBusAndScreamsOnceWhenHit) {
  buildBusScene();
  auto& cart = engine().createObject("Cart");
  auto& carting = cart.addComponent<engine::PathCart>();
  carting.setPath(&path({20, 0, 0}, 50));
  auto& walker = engine().createObject("Walker", &cart);
  auto& anim = walker.addComponent<engine::AnimationController>();
  walker.addComponent<engine::BoxCollider>(engine::Vec3{0.6f, 1.8f, 0.6f}).setCenter({0, 0.9f, 0});
  auto& zone = walker.addComponent<engine::BoxCollider>(engine::Vec3{6, 3, 6});
  zone.setTrigger(true);
  auto& npc = walker.addComponent<game::KillNpc>();
  npc.myAudio = clip("scream", 2);
  frames(2);
  const engine::Vec3 at = walker.transform().position();
  placeBus({at.x, 0.6f, at.z - 7.5f});  // the front bumper inside the zone
  EXPECT_TRUE(anim.getBool("Stop"));
  EXPECT_FLOAT_EQ(carting.speed, 0);
  placeBus({at.x, 0.6f, at.z - 30});
  EXPECT_FALSE(anim.getBool("Stop"));
  EXPECT_FLOAT_EQ(carting.speed, 2);

  placeBus({walker.transform().position().x, 0.6f, walker.transform().position().z - 5.6f});
  EXPECT_TRUE(npc.once);
  EXPECT_EQ(anim.timesTriggered("Death"), 1);
  EXPECT_EQ(sound->npcScream->clip(), clip("scream"));
  EXPECT_TRUE(sound->npcScream->playing());
  sound->npcScream->stop();
  engine::Collision again;
  again.other = bus;
  npc.collisionEnter(again);
  EXPECT_FALSE(sound->npcScream->playing()) << "screams once";
  EXPECT_EQ(anim.timesTriggered("Death"), 1);
  runFor(3.1);
  EXPECT_FALSE(walker.activeSelf());
}

class Traffic : public RoadRules {
 protected:
  // A kinematic car driving along +Z at x = 20, with a wheel and a waiting zone ahead of it.
  engine::SceneObject& car() {
    auto& o = engine().createObject("Car");
    o.transform().setPosition({20, 0, 0});
    o.addComponent<engine::RigidBody>(1000.0f, true);
    o.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 1.2f, 0});
    o.addComponent<engine::AudioSource>().setClip(clip("crash", 1));
    auto& mover = o.addComponent<engine::WaypointMover>();
    mover.speed = 1;
    mover.setPath(&path({20, 0, 0}, 100));
    mover.startMove();
    auto& zone = engine().createObject("Zone", &o);
    zone.transform().setLocalPosition({0, 1, -12});
    zone.addComponent<engine::BoxCollider>(engine::Vec3{4, 3, 6}).setTrigger(true);
    return o;
  }
};

TEST_F(Traffic, ACarWaitsForTheBusAndOnceHitByAnythingNeverDrivesAgain) {
  buildBusScene();
  auto& o = car();
  auto& traffic = o.addComponent<game::TrafficVehicle>();
  auto& wheel = engine().createObject("Wheel", &o).addComponent<game::WheelSpinner>();
  traffic.wheels = {wheel};
  frames(2);
  auto& mover = *o.getComponent<engine::WaypointMover>();
  ASSERT_TRUE(mover.moving());
  const engine::Vec3 at = o.transform().position();
  placeBus({at.x, 0.6f, at.z - 20});  // front bumper in the zone
  EXPECT_TRUE(mover.paused());
  EXPECT_FALSE(wheel.enabled());
  placeBus({at.x, 0.6f, at.z - 60});
  EXPECT_FALSE(mover.paused());
  EXPECT_TRUE(wheel.enabled());

  auto& crate = engine().createObject("Crate");  // not the player's
  crate.transform().setPosition(o.transform().position() + engine::Vec3{0, 2.3f, 0});
  crate.addComponent<engine::RigidBody>(50.0f);
  crate.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_TRUE(traffic.destroyed);
  EXPECT_FALSE(o.getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_TRUE(mover.paused());
  EXPECT_TRUE(o.getComponent<engine::AudioSource>()->playing());
  const engine::Vec3 wreck = o.transform().position();
  placeBus({wreck.x, 0.6f, wreck.z - 20});
  placeBus({wreck.x, 0.6f, wreck.z - 60});
  EXPECT_TRUE(mover.paused()) << "a destroyed car never resumes";
  EXPECT_FALSE(wheel.enabled());
}

TEST_F(Traffic, ARestartingCarGoesBackToTheStartOfItsRouteThreeSecondsAfterAHit) {
  buildBusScene();
  auto& o = car();
  o.getComponent<engine::WaypointMover>()->speed = 10;
  o.addComponent<game::TrafficAI>();
  runFor(2);
  const engine::Vec3 at = o.transform().position();
  ASSERT_GT(at.z, 15);
  placeBus({at.x, 0.6f, at.z - 7.4f});
  auto& mover = *o.getComponent<engine::WaypointMover>();
  EXPECT_TRUE(mover.paused());
  placeBus({at.x, 0.6f, at.z - 60});
  runFor(2.8);
  EXPECT_TRUE(mover.paused());
  runFor(0.3);
  EXPECT_FALSE(mover.paused());
  EXPECT_TRUE(mover.moving());
  EXPECT_LT(o.transform().position().z, 5) << "back at the start of its path";
}

struct FenceCase {
  const char* tag;
  int layer;
  bool falls;
};

class Fence : public RoadRules, public testing::WithParamInterface<FenceCase> {};

TEST_P(Fence, FallsForTheBusOrATrailerAndGoesThreeSecondsLater) {
  const FenceCase& c = GetParam();
  buildBusScene();
  auto& fence = engine().createObject("Fence");
  fence.transform().setPosition({30, 1, 0});
  fence.addComponent<engine::RigidBody>(20.0f, true);
  fence.addComponent<engine::BoxCollider>(engine::Vec3{3, 2, 0.2f});
  auto& drop = fence.addComponent<game::fenceDrop>();
  auto& knock = engine().createObject("Knock");
  knock.setTag(c.tag);
  knock.setLayer(c.layer);
  knock.transform().setPosition({30, 1, 0.5f});
  knock.addComponent<engine::RigidBody>(100.0f);
  knock.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_EQ(drop.once, c.falls);
  EXPECT_EQ(!fence.getComponent<engine::RigidBody>()->isKinematic(), c.falls);
  runFor(3.1);
  EXPECT_EQ(engine().findAnyByName("Fence") == nullptr, c.falls);
}

INSTANTIATE_TEST_SUITE_P(Knocks, Fence,
                         testing::Values(FenceCase{"Player", 0, true},
                                         FenceCase{"Cargo", game::kTrailerLayer, true},
                                         FenceCase{"Untagged", 0, false}));

TEST_F(RoadRules, TheRaceOpponentBlowsUpExplosiveObjectsItTouches) {
  buildBusScene();
  auto& opponent = engine().createObject("Opponent");
  opponent.transform().setPosition({-30, 1, 0});
  opponent.addComponent<engine::RigidBody>(100.0f);
  opponent.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  auto& handler = opponent.addComponent<game::BusAIHandler>();
  handler.explosionParticle = engine().createObject("Blast");
  auto& blast = handler.explosionParticle->addComponent<engine::ParticleEffect>();
  auto& barrel = engine().createObject("Barrel");
  barrel.setLayer(game::kExplosiveLayer);
  barrel.transform().setPosition({-30, 1, 0.9f});
  barrel.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_TRUE(blast.emitting());
}

}  // namespace
