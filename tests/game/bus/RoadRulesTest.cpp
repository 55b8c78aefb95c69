/*
 * Exercises what the bus meets on the road: check posts, pedestrians, traffic cars, fences and
 * explosive objects. RoadRules supplies the builders and the other fixtures add to it. Tests in
 * the arena call play() first, then create their objects, and bring about contact by placing the
 * bus or by making bodies that already overlap. The distances are therefore worked out from box
 * sizes, and changing a collider means checking the positions that go with it.
 */
#include <cmath>
#include <limits>

#include "engine/anim/AnimationController.h"
#include "engine/nav/PathCart.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/RigidBody.h"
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
    // The tests read the markers as child(0) and child(1), so they must stay the first two
    // children, in this order. Both exist before the controller is added.
    engine().createObject("MarkerA", &o);
    engine().createObject("MarkerB", &o);
    auto& p = o.addComponent<game::DriverStateCheckController>();
    // The belt test waits 2.1 s, just over this delay, before it expects the popups and icons to
    // be gone.
    p.delay = 2;
    return p;
  }
  // The bus rolling forward at `kmh` as the vehicle reads it.
  void rollAt(float kmh) {
    auto* body = bus->getComponent<engine::RigidBody>();
    float v = kmh / 3.6f;
    body->setLinearVelocity({0, 0, v});
    // Turning km/h into m/s and back can round to just under the wanted speed. The loop moves up
    // one representable float at a time until the vehicle reads at least kmh; otherwise the case
    // at exactly 70 could read slightly less and go unfined.
    while (vehicle().speed() < kmh) {
      v = std::nextafter(v, std::numeric_limits<float>::infinity());
      body->setLinearVelocity({0, 0, v});
    }
    // Also shows that the nudging has not gone too far: 69.9 has to stay below 70.
    ASSERT_NEAR(vehicle().speed(), kmh, 1e-3f);
  }
  // A path of waypoints along +Z from `from`.
  engine::SceneObject& path(engine::Vec3 from, float length) {
    auto& p = engine().createObject("Path");
    // A is created first and so is the first child, which makes the route run from `from` towards
    // +Z.
    engine().createObject("A", &p).transform().setPosition(from);
    engine().createObject("B", &p).transform().setPosition(from + engine::Vec3{0, 0, length});
    return p;
  }
};

// One pass of a post: the state of the bus, then what the game should show. The last field is the
// expected seatBeltViolation, which counts downwards, so one belt fine gives -1 and speeding
// leaves 0.
struct BeltCase {
  bool belted;
  float kmh;
  bool fined;
  const char* violation;
  const char* fineLine;  // followed by the fine
  int violations;
};

class SeatBeltPost : public RoadRules, public testing::WithParamInterface<BeltCase> {};

TEST_P(SeatBeltPost, PraisesOrFinesOncePerPass) {
  const BeltCase& c = GetParam();
  play();
  const int fine = gc().tollAmount;
  // The post stands 40 m from the middle of the arena, and the check is called directly, so speed
  // and belt are exactly those of the case.
  auto& p = post(arena + engine::Vec3{40, 0, 0});
  busManager->isSeatBeltOn = c.belted;
  // The balance is 50 short of the fine. If the fine were 200, the 150 coins would become -50, so
  // the whole fine is taken rather than what is there.
  game::GameConstants::TotalCoins(fine - 50);
  rollAt(c.kmh);
  p.CheckSeatBelt();
  EXPECT_EQ(coins(), c.fined ? -50 : fine - 50) << "a fine may take the balance below zero";
  EXPECT_EQ(gc().seatBeltViolation, c.violations);
  if (!c.fined) {
    EXPECT_TRUE(shown(gc().positivePopup));
    EXPECT_EQ(text(gc().positivePopupText), "Great Work Following Traffic Rules");
    EXPECT_FALSE(shown(gc().negativePopup));
  } else {
    EXPECT_TRUE(shown(gc().negativePopup));
    EXPECT_EQ(text(gc().violationName), c.violation);
    EXPECT_EQ(text(gc().coinsDeducted), c.fineLine + std::to_string(fine));
    EXPECT_EQ(gc().violationName->color, (engine::Color{1, 0, 0, 1}));
    // A belted driver can only have been fined for speed here, so the belt state alone decides
    // which of the two icons is due.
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

// 69.9 and 70 enclose the limit and show that 70 itself is fined. The last case breaks both rules:
// the belt is judged first and a single fine is charged, with the speeding left out.
INSTANTIATE_TEST_SUITE_P(
    Cases, SeatBeltPost,
    testing::Values(BeltCase{true, 69.9f, false, "", "", 0},
                    BeltCase{true, 70, true, "OverSpeeding", "OverSpeeding Fine: ", 0},
                    BeltCase{false, 30, true, "Not Wearing SeatBelt", "Seatbelt Fine: ", -1},
                    BeltCase{false, 95, true, "Not Wearing SeatBelt", "Seatbelt Fine: ", -1}));

TEST_F(RoadRules, APostRearmsTwentySecondsAfterACheck) {
  play();
  const int fine = gc().tollAmount;
  const engine::Vec3 at = arena + engine::Vec3{40, 0, 0};
  auto& p = post(at);
  game::GameConstants::TotalCoins(0);
  // The belt is not fastened in this test, so each armed pass costs a belt fine; from 0 coins the
  // balance is then minus one fine.
  placeBus(at);
  EXPECT_EQ(coins(), -fine);
  // The bus has to leave the trigger, or placing it there again would not count as a new entry.
  placeBus(arena);
  runFor(10);
  placeBus(at);  // passed again within 20 s
  EXPECT_EQ(coins(), -fine);
  placeBus(arena);
  // For a rearm after twenty seconds the waits alone, 19.9 s, are just short, so the test counts
  // on time also passing while the bus is placed.
  runFor(9.9);
  EXPECT_TRUE(p.object().child(1).activeSelf()) << "armed again";
  EXPECT_TRUE(p.object().getComponent<engine::BoxCollider>()->enabled());
  placeBus(at);
  EXPECT_EQ(coins(), -2 * fine);
  EXPECT_EQ(gc().seatBeltViolation, -2);
}

// City mode's level 5 has traffic lights and traffic-sign posts.
TEST_F(RoadRules, ATrafficSignPostExistsOnTrafficLightLevelsAndFailsTheLevel) {
  play(4, 4);
  ASSERT_TRUE(level().isTrafficLight);
  auto& sign = at<game::DriverStateCheckController>("Modes/Mode4/Level5/Road/CheckPost1");
  ASSERT_TRUE(sign.isTraffic);
  EXPECT_TRUE(sign.object().activeInHierarchy());
  // The post's origin lies half its height above the road, so the bus is put that much lower to
  // stand on the ground.
  const float lift = content().road.checkPost.height / 2;
  placeBus(sign.transform().position() - engine::Vec3{0, lift, 0});
  EXPECT_EQ(text(gc().failTxt), "You Broke a Traffic Sign");
  EXPECT_TRUE(gc().levelCompleted);
}

// Passenger transport's level 8 is a race without traffic lights; no content level carries a
// post there, so the test puts two under the level, beside its spawn.
TEST_F(RoadRules, WithoutTrafficLightsTheSignIsHiddenAndOnARaceEveryPostGoesAfterThreeSeconds) {
  // Built but not started, which leaves room to add the posts first: starting the level is what
  // hides the sign. Level index 7 is the eighth level.
  choose(0, 7);
  build();
  engine::SceneObject& levelObject = modeObjects[0]->child(7);
  auto& race = *levelObject.getComponent<game::LevelController>();
  ASSERT_TRUE(race.isRace);
  ASSERT_FALSE(race.isTrafficLight);
  const engine::Vec3 spawn = race.spawnpoint->transform().position();
  // The posts stand 60 m before and behind the spawn and are children of the level object, like
  // posts that content would supply.
  auto& sign = post(spawn + engine::Vec3{0, 0, 60}, &levelObject);
  sign.isTraffic = true;
  auto& belt = post(spawn + engine::Vec3{0, 0, -60}, &levelObject);
  startLevel();
  EXPECT_FALSE(sign.object().activeSelf());
  EXPECT_TRUE(belt.object().activeSelf());
  runFor(3.1);
  EXPECT_FALSE(belt.object().activeSelf());
}

TEST_F(RoadRules, APedestrianWaitsForTheBusAndScreamsOnceWhenHit) {
  play();
  auto& cart = engine().createObject("Cart");
  auto& carting = cart.addComponent<engine::PathCart>();
  carting.setPath(&path(arena + engine::Vec3{20, 0, -20}, 40));
  auto& walker = engine().createObject("Walker", &cart);
  auto& anim = walker.addComponent<engine::AnimationController>();
  // The walker has two boxes: a narrow solid one that is hit, and a trigger reaching 3 m each way
  // that makes it wait.
  walker.addComponent<engine::BoxCollider>(engine::Vec3{0.6f, 1.8f, 0.6f}).setCenter({0, 0.9f, 0});
  auto& zone = walker.addComponent<engine::BoxCollider>(engine::Vec3{6, 3, 6});
  zone.setTrigger(true);
  auto& npc = walker.addComponent<game::KillNpc>();
  npc.myAudio = clip("scream", 2);
  frames(2);
  const engine::Vec3 at = walker.transform().position();
  // The bumper ends 2 m short of the walker's centre: inside the 3 m reach of the zone, yet well
  // clear of the body, which reaches 0.3 m.
  placeBus({at.x, arena.y, at.z - frontBumper() - 2});  // the front bumper inside the zone
  EXPECT_TRUE(anim.getBool("Stop"));
  EXPECT_FLOAT_EQ(carting.speed, 0);
  placeBus({at.x, arena.y, at.z - 30});
  EXPECT_FALSE(anim.getBool("Stop"));
  EXPECT_FLOAT_EQ(carting.speed, 2);

  // Read again because the walker has moved on since it was released. With 0.1 m to its centre the
  // bumper now overlaps the body, so this is a hit and not a wait.
  const engine::Vec3 walking = walker.transform().position();
  placeBus({walking.x, arena.y, walking.z - frontBumper() - 0.1f});
  EXPECT_TRUE(npc.once);
  EXPECT_EQ(anim.timesTriggered("Death"), 1);
  EXPECT_EQ(sound->npcScream->clip(), clip("scream"));
  EXPECT_TRUE(sound->npcScream->playing());
  // The sound is stopped before a second collision is sent by hand; if it screamed again,
  // playing() would turn true.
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
  // A kinematic car driving along +Z beside the bus, with a waiting zone behind it.
  engine::SceneObject& car() {
    const engine::Vec3 start = arena + engine::Vec3{20, 0, 15};
    auto& o = engine().createObject("Car");
    o.transform().setPosition(start);
    o.addComponent<engine::RigidBody>(1000.0f, true);
    o.addComponent<engine::BoxCollider>(engine::Vec3{2, 1.5f, 4}).setCenter({0, 1.2f, 0});
    o.addComponent<engine::AudioSource>().setClip(clip("crash", 1));
    auto& mover = o.addComponent<engine::WaypointMover>();
    // Slow enough that the car hardly moves between reading its position and placing the bus
    // behind it. The restart test raises the speed to 10.
    mover.speed = 1;
    mover.setPath(&path(start, 100));
    mover.startMove();
    auto& zone = engine().createObject("Zone", &o);
    // The zone is 6 m deep around a point 12 m behind the car, so it covers 9 to 15 m behind the
    // car's centre, clear of its own box, which ends at 2 m.
    zone.transform().setLocalPosition({0, 1, -12});
    zone.addComponent<engine::BoxCollider>(engine::Vec3{4, 3, 6}).setTrigger(true);
    return o;
  }
};

TEST_F(Traffic, ACarWaitsForTheBusAndOnceHitByAnythingNeverDrivesAgain) {
  play();
  auto& o = car();
  auto& traffic = o.addComponent<game::TrafficVehicle>();
  auto& wheel = engine().createObject("Wheel", &o).addComponent<game::WheelSpinner>();
  traffic.wheels = {wheel};
  frames(2);
  auto& mover = *o.getComponent<engine::WaypointMover>();
  ASSERT_TRUE(mover.moving());
  const engine::Vec3 at = o.transform().position();
  placeBus({at.x, arena.y, at.z - 20});  // front bumper in the zone
  EXPECT_TRUE(mover.paused());
  EXPECT_FALSE(wheel.enabled());
  placeBus({at.x, arena.y, at.z - 60});
  EXPECT_FALSE(mover.paused());
  EXPECT_TRUE(wheel.enabled());

  auto& crate = engine().createObject("Crate");  // not the player's
  // The car's box is centred at 1.2 m and 1.5 m high, so its top is at 1.95 m. The crate's
  // underside starts at 1.8 m, an overlap of 0.15 m that gives contact without a long fall.
  crate.transform().setPosition(o.transform().position() + engine::Vec3{0, 2.3f, 0});
  crate.addComponent<engine::RigidBody>(50.0f);
  crate.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_TRUE(traffic.destroyed);
  EXPECT_FALSE(o.getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_TRUE(mover.paused());
  EXPECT_TRUE(o.getComponent<engine::AudioSource>()->playing());
  const engine::Vec3 wreck = o.transform().position();
  // Entering and then leaving the zone made the car drive on before. The same two moves now must
  // not, because it is destroyed. The position is read anew since the wreck is no longer
  // kinematic.
  placeBus({wreck.x, arena.y, wreck.z - 20});
  placeBus({wreck.x, arena.y, wreck.z - 60});
  EXPECT_TRUE(mover.paused()) << "a destroyed car never resumes";
  EXPECT_FALSE(wheel.enabled());
}

TEST_F(Traffic, ARestartingCarGoesBackToTheStartOfItsRouteThreeSecondsAfterAHit) {
  play();
  auto& o = car();
  const float start = o.transform().position().z;
  o.getComponent<engine::WaypointMover>()->speed = 10;
  o.addComponent<game::TrafficAI>();
  runFor(2);
  const engine::Vec3 at = o.transform().position();
  // At 10 m/s for 2 s the car should be about 20 m along. It must be well past 5 m, or the final
  // check could not tell a restart from a car that had stayed put.
  ASSERT_GT(at.z, start + 15);
  // The rear of the car's box is 2 m behind its centre, so a bumper more than 5.4 m ahead of the
  // bus's origin touches it.
  placeBus({at.x, arena.y, at.z - 7.4f});
  auto& mover = *o.getComponent<engine::WaypointMover>();
  EXPECT_TRUE(mover.paused());
  // The bus is taken away so that it cannot be what keeps the car waiting. The car still stands
  // after 2.8 s and drives by 3.1 s.
  placeBus({at.x, arena.y, at.z - 60});
  runFor(2.8);
  EXPECT_TRUE(mover.paused());
  runFor(0.3);
  EXPECT_FALSE(mover.paused());
  EXPECT_TRUE(mover.moving());
  // At most a few tenths of a second have passed since the restart, about 3 m at this speed, which
  // fits within the 5 m allowed.
  EXPECT_LT(o.transform().position().z, start + 5) << "back at the start of its path";
}

struct FenceCase {
  const char* tag;
  int layer;
  bool falls;
};

class Fence : public RoadRules, public testing::WithParamInterface<FenceCase> {};

TEST_P(Fence, FallsForTheBusOrATrailerAndGoesThreeSecondsLater) {
  const FenceCase& c = GetParam();
  play();
  const engine::Vec3 at = arena + engine::Vec3{30, 1, 0};
  auto& fence = engine().createObject("Fence");
  fence.transform().setPosition(at);
  fence.addComponent<engine::RigidBody>(20.0f, true);
  fence.addComponent<engine::BoxCollider>(engine::Vec3{3, 2, 0.2f});
  auto& drop = fence.addComponent<game::fenceDrop>();
  // The handle becomes empty when the object is destroyed, so it can be tested at the end, when
  // the plain reference may no longer be used.
  const engine::ObjectHandle standing = fence;
  auto& knock = engine().createObject("Knock");
  knock.setTag(c.tag);
  knock.setLayer(c.layer);
  // Half the depths, 0.1 m and 0.5 m, add up to 0.6 m, so at 0.5 m the two boxes overlap from the
  // start and the knock needs no speed.
  knock.transform().setPosition(at + engine::Vec3{0, 0, 0.5f});
  knock.addComponent<engine::RigidBody>(100.0f);
  knock.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_EQ(drop.once, c.falls);
  EXPECT_EQ(!fence.getComponent<engine::RigidBody>()->isKinematic(), c.falls);
  runFor(3.1);
  EXPECT_EQ(!standing, c.falls);
}

// The tag or the layer is enough by itself: the first case has just the tag, the second just the
// layer, and the third has neither and leaves the fence standing.
INSTANTIATE_TEST_SUITE_P(Knocks, Fence,
                         testing::Values(FenceCase{"Player", 0, true},
                                         FenceCase{"Cargo", game::kTrailerLayer, true},
                                         FenceCase{"Untagged", 0, false}));

TEST_F(RoadRules, TheRaceOpponentBlowsUpExplosiveObjectsItTouches) {
  play();
  const engine::Vec3 at = arena + engine::Vec3{-30, 1, 0};
  auto& opponent = engine().createObject("Opponent");
  opponent.transform().setPosition(at);
  opponent.addComponent<engine::RigidBody>(100.0f);
  opponent.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  auto& handler = opponent.addComponent<game::BusAIHandler>();
  handler.explosionParticle = engine().createObject("Blast");
  auto& blast = handler.explosionParticle->addComponent<engine::ParticleEffect>();
  auto& barrel = engine().createObject("Barrel");
  barrel.setLayer(game::kExplosiveLayer);
  // Two boxes of 1 m placed 0.9 m apart overlap by 0.1 m. The barrel needs no body of its own,
  // since the opponent brings one; what marks it is its layer.
  barrel.transform().setPosition(at + engine::Vec3{0, 0, 0.9f});
  barrel.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
  frames(3);
  EXPECT_TRUE(blast.emitting());
}

}  // namespace
