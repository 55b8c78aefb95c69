/*
 * Drives a simulated bus to check that trailers couple, tow and let go, and that a chase camera
 * keeps its place behind the bus. The first fixture lays the ground, builds a bus and lets it
 * settle for a second; the second extends it with a camera following that same bus, so camera
 * tests can park trailers too. Tests set inputs or move objects, step simulated time, then read
 * positions, coupling state and event counts. Trailers are placed relative to the bus's hitch, so
 * the bus has to be standing still before one is parked.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/vehicle/ChaseCamera.h"
#include "support/BusScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::CouplingPoint;
using engine::Vec3;
using engine::VehicleController;

class TrailerTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    testing_support::buildGround(engine());
    bus = &testing_support::buildBus(engine(), {0, 0.6f, 0});
    car = bus->getComponent<VehicleController>();
    runFor(1.0);
  }
  // A trailer parked with its coupling point `gap` metres behind the bus's.
  engine::SceneObject& parkTrailer(float gap) {
    // The 3 m is the reach from the trailer's origin forward to its own coupling point. With the
    // hitch at z = -5 and a gap of 0.3, the origin goes to -8.3 and the point ends up at -5.3.
    const Vec3 hitch = car->couplingPoint()->transform().position();
    return testing_support::buildTrailer(engine(), {0, 0.6f, hitch.z - gap - 3.0f});
  }
  float gapBetweenPoints(engine::SceneObject& trailer) {
    auto* eye = trailer.getComponent<engine::Trailer>()->couplingPoint();
    return glm::length(eye->transform().position() - car->couplingPoint()->transform().position());
  }

  engine::SceneObject* bus = nullptr;
  VehicleController* car = nullptr;
};

TEST_F(TrailerTest, CouplesWhenThePointsMeetFollowsTheBusAndStaysBehindAfterDetach) {
  auto& trailer = parkTrailer(3.0f);
  auto* eye = trailer.getComponent<engine::Trailer>()->couplingPoint();
  int coupledEvents = 0, reports = 0, detached = 0;
  // The counters have to be subscribed before the points meet, or the first coupling would go
  // uncounted.
  eye->onCoupled.subscribe([&] { ++coupledEvents; });
  eye->whileCoupled.subscribe([&] { ++reports; });
  eye->onDetached.subscribe([&] { ++detached; });
  runFor(1.0);
  EXPECT_FALSE(eye->coupled());  // 3 m apart: not yet

  // Back up onto the trailer.
  car->startEngine();
  // With the bus at a standstill, holding the brake makes it reverse.
  car->setBrakeInput(1.0f);
  // The frame limit turns a coupling that does not happen into a failed assertion below instead of
  // an endless loop.
  for (int i = 0; i < 600 && !eye->coupled(); ++i)
    frame();
  ASSERT_TRUE(eye->coupled());
  EXPECT_EQ(eye->partner(), car->couplingPoint());
  EXPECT_EQ(coupledEvents, 1);

  // Tow it forward.
  car->setBrakeInput(0.0f);
  car->setThrottleInput(1.0f);
  const float trailerStart = trailer.transform().position().z;
  runFor(10.0);
  EXPECT_GT(trailer.transform().position().z - trailerStart, 30.0f);
  // The joint may give a little under load, but after 10 s of towing the points must still be
  // within 15 cm of each other.
  EXPECT_LT(gapBetweenPoints(trailer), 0.15f);
  EXPECT_GT(reports, 500);  // every frame while coupled
  EXPECT_EQ(coupledEvents, 1);

  // Stop, let go, drive away: the trailer stays where it was left.
  car->setThrottleInput(0.0f);
  car->setBrakeInput(1.0f);
  runFor(4.0);
  car->detachTrailer();
  EXPECT_FALSE(eye->coupled());
  EXPECT_EQ(detached, 1);
  const Vec3 leftAt = trailer.transform().position();
  car->setBrakeInput(0.0f);
  car->setThrottleInput(1.0f);
  // Read after the detach, so any report sent by a point that still acts as coupled shows up as a
  // difference at the end.
  const int reportsAtDetach = reports;
  runFor(6.0);
  EXPECT_LT(glm::length(trailer.transform().position() - leftAt), 1.0f);
  EXPECT_GT(gapBetweenPoints(trailer), 15.0f);
  EXPECT_EQ(reports, reportsAtDetach);
}

TEST_F(TrailerTest, ADetachedTrailerDoesNotRecoupleUntilThePointsHaveParted) {
  auto& trailer = parkTrailer(0.3f);
  auto* eye = trailer.getComponent<engine::Trailer>()->couplingPoint();
  // At 0.3 m the points couple without any driving, unlike the 3 m gap of the test above.
  runFor(0.2);
  ASSERT_TRUE(eye->coupled());
  car->detachTrailer();
  runFor(1.0);
  EXPECT_FALSE(eye->coupled());  // still touching, but let go

  // Part, then come back: it couples again.
  car->startEngine();
  car->setThrottleInput(1.0f);
  runFor(3.0);
  // Coupling again depends on the points having parted, so the way back proves nothing unless this
  // holds.
  ASSERT_GT(gapBetweenPoints(trailer), 2.0f);
  car->setThrottleInput(0.0f);
  car->setBrakeInput(1.0f);
  // The bus is still rolling forward here: the brake has to stop it first and then back it up,
  // which takes longer than reversing from a standstill.
  for (int i = 0; i < 1200 && !eye->coupled(); ++i)
    frame();
  EXPECT_TRUE(eye->coupled());
}

TEST_F(TrailerTest, HidingTheTrailersPointUncouplesIt) {
  auto& trailer = parkTrailer(0.3f);
  auto* eye = trailer.getComponent<engine::Trailer>()->couplingPoint();
  runFor(0.2);
  ASSERT_TRUE(eye->coupled());
  // No frame runs between this call and the checks, so both sides must be uncoupled and the
  // contact pair dropped within setActive itself.
  eye->object().setActive(false);
  EXPECT_FALSE(eye->coupled());
  EXPECT_FALSE(car->couplingPoint()->coupled());
  EXPECT_EQ(engine().service<engine::PhysicsWorld>().contacts().livePairs(), 0u);
}

TEST_F(TrailerTest, DestroyingEitherSideWhileCoupledLeavesTheOtherFree) {
  // The first round ends by destroying the bus as well and leaving `bus` null, so the second round
  // builds a new one at the same spot with no trailer left over.
  for (bool destroyTrailer : {true, false}) {
    SCOPED_TRACE(destroyTrailer ? "trailer destroyed" : "bus destroyed");
    if (bus == nullptr) {
      bus = &testing_support::buildBus(engine(), {0, 0.6f, 0});
      car = bus->getComponent<VehicleController>();
      runFor(0.5);
    }
    auto& trailer = parkTrailer(0.3f);
    auto* eye = trailer.getComponent<engine::Trailer>()->couplingPoint();
    runFor(0.2);
    ASSERT_TRUE(eye->coupled());
    // A handle rather than a raw pointer, because in the second round the hitch goes with the bus:
    // the handle then reads as empty, while a pointer would dangle.
    engine::Handle<CouplingPoint> hitch = car->couplingPoint();
    (destroyTrailer ? trailer : *bus).destroy();
    frame();
    if (destroyTrailer) {
      EXPECT_FALSE(hitch->coupled());
      // Being uncoupled is not enough: the surviving bus must also drive off, as it could not if
      // something still held it.
      car->startEngine();
      car->setThrottleInput(1.0f);
      runFor(2.0);
      EXPECT_GT(car->speed(), 5.0f);
      bus->destroy();
      frame();
      bus = nullptr;
    } else {
      EXPECT_TRUE(hitch.empty());
      EXPECT_FALSE(eye->coupled());
      runFor(1.0);
      trailer.destroy();
      frame();
    }
  }
}

class ChaseCameraTest : public TrailerTest {
 protected:
  void SetUp() override {
    // The base has to run first, since the camera takes its settings from `car` and its target
    // from `bus`.
    TrailerTest::SetUp();
    auto& rig = engine().createObject("BusCamera");
    rig.addComponent<engine::Camera>();
    cam = &rig.addComponent<engine::ChaseCamera>(car->settings().camera);
    cam->follow(bus);
    frame();
  }
  // How far behind the bus the camera sits, along the bus's heading.
  float behind() const {
    // Projecting onto the heading drops height and sideways offset. For a level bus at the origin
    // facing +Z and a camera at (0, 4.5, -12), the difference (0, -4.5, 12) gives 12.
    return glm::dot(bus->transform().position() - cam->transform().position(),
                    bus->transform().forward());
  }
  engine::ChaseCamera* cam = nullptr;
};

TEST_F(ChaseCameraTest, FollowsBehindAndAboveTheBusLookingAtIt) {
  EXPECT_NEAR(behind(), 12.0f, 0.2f);
  EXPECT_NEAR(cam->transform().position().y - bus->transform().position().y, 4.5f, 0.2f);
  car->startEngine();
  car->setThrottleInput(1.0f);
  runFor(10.0);
  EXPECT_GT(behind(), 10.0f);
  EXPECT_LT(behind(), 20.0f);
  const Vec3 toBus = glm::normalize(bus->transform().position() - cam->transform().position());
  // A dot product of 0.95 allows the view to be about 18 degrees off the line to the bus.
  EXPECT_GT(glm::dot(cam->transform().forward(), toBus), 0.95f);
}

TEST_F(ChaseCameraTest, AutoFocusFramesBusAndTrailerAndTheBusSettingsComeBack) {
  auto& trailer = parkTrailer(12.0f);
  cam->autoFocusOn(*bus, trailer);
  runFor(2.0);
  EXPECT_NEAR(behind(), 12.0f, 0.3f);  // the flag is off: focus pair ignored
  cam->setAutoFocus(true);
  runFor(3.0);
  const Vec3 mid = (bus->transform().position() + trailer.transform().position()) * 0.5f;
  EXPECT_LT(glm::length(cam->focusPoint() - mid), 0.01f);
  auto* camera = cam->object().getComponent<engine::Camera>();
  for (engine::SceneObject* o : {bus, &trailer}) {
    const Vec3 s = camera->worldToScreenPoint(o->transform().position());
    // A positive z means the object is in front of the camera; x must fall within the 1280 pixel
    // width.
    EXPECT_GT(s.z, 0.0f);
    EXPECT_GT(s.x, 0.0f);
    EXPECT_LT(s.x, 1280.0f);
  }

  engine::ChaseCameraSettings wide = car->settings().camera;
  wide.fieldOfView = 80;
  cam->applySettings(wide);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 80.0f);
  // Both steps are needed: one ends the framing of the pair, the other replaces the wide view with
  // the bus's own settings.
  cam->setAutoFocus(false);
  cam->applySettings(car->settings().camera);
  runFor(3.0);
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60.0f);
  EXPECT_NEAR(behind(), 12.0f, 0.3f);
}

engine::SceneObject& wall(engine::Engine& e, const std::string& name, Vec3 at, Vec3 size) {
  auto& o = e.createObject(name);
  o.transform().setPosition(at);
  o.addComponent<engine::BoxCollider>(size);
  return o;
}

TEST_F(ChaseCameraTest, AWallBehindTheBusPullsTheCameraInAtOnceAndItEasesOutOnceItIsGone) {
  cam->keepClear(0.4f);
  // The wall stands between the bus and the camera's usual place 12 m back. With the bus at z = 0
  // its centre is at -7 and its near face at -6.75, so a 0.4 m clearance puts the camera at about
  // -6.35.
  const float wallZ = bus->transform().position().z - 7.0f;
  auto& block = wall(engine(), "Wall", {0, 5, wallZ}, {30, 10, 0.5f});
  frame();
  frame();
  // In front of the wall, with its clearance to spare, in the very first frames.
  EXPECT_GT(cam->transform().position().z, wallZ + 0.25f + 0.35f);
  EXPECT_LT(behind(), 7.0f);
  auto& world = engine().service<engine::PhysicsWorld>();
  // Measures the clearance independently of the camera, leaving out the bus's body so that it
  // cannot be the nearest solid found.
  const auto near = world.nearestSolid(cam->transform().position(), 5,
                                       {.ignore = bus->getComponent<engine::RigidBody>()});
  ASSERT_TRUE(near.has_value());
  EXPECT_GT(near->distance, 0.35f);
  // Held there without trembling.
  const Vec3 held = cam->transform().position();
  runFor(0.5);
  EXPECT_LT(glm::length(cam->transform().position() - held), 1e-3f);

  block.destroy();
  float last = behind();
  for (int i = 0; i < 60; ++i) {
    frame();
    // The distance may grow or stand still from frame to frame but not shrink, beyond a millimetre
    // of tolerance.
    EXPECT_GE(behind(), last - 1e-3f);
    EXPECT_LT(behind() - last, 1.5f);  // eased, not jumped
    last = behind();
  }
  runFor(2.0);
  EXPECT_NEAR(behind(), 12.0f, 0.2f);
}

TEST_F(ChaseCameraTest, TriggersTheFollowedBodyAndWhatPassesThroughAreNeverInTheWay) {
  // The predicate picks out what the camera may pass through, here by object name. Both boxes
  // below stand within the 12 m behind the bus, so either would pull the camera in if it counted.
  cam->keepClear(0.4f, [](const engine::Collider& c) { return c.object().name() == "Rider"; });
  const float z = bus->transform().position().z;
  wall(engine(), "Rider", {0, 3, z - 8}, {4, 4, 1});
  wall(engine(), "Zone", {0, 3, z - 10}, {4, 4, 1})
      .getComponent<engine::BoxCollider>()
      ->setTrigger(true);
  runFor(0.5);
  EXPECT_NEAR(behind(), 12.0f, 0.2f);

  // Hidden and shown again somewhere else, it starts at its place behind the bus.
  cam->object().setActive(false);
  bus->transform().setPosition(bus->transform().position() + Vec3{40, 0, 0});
  cam->object().setActive(true);
  EXPECT_NEAR(behind(), 12.0f, 0.2f);
  EXPECT_NEAR(cam->transform().position().x, bus->transform().position().x, 0.1f);
}

// The towed trailer is the camera's own only while it frames the pair: once the focus is off
// (the trailer left at its zone) it is a solid like any other.
TEST_F(ChaseCameraTest, ATrailerLeftBehindIsInTheWayOnceTheFocusIsOff) {
  engine::ChaseCameraSettings level = car->settings().camera;
  level.height = level.lookHeight;  // the view runs straight back through the trailer's body
  cam->applySettings(level);
  cam->keepClear(0.4f);
  auto& trailer = parkTrailer(1.0f);
  const float trailerFront = trailer.transform().position().z + 2.5f;
  cam->autoFocusOn(*bus, trailer);
  cam->setAutoFocus(true);
  runFor(1.0);
  // The camera is well behind the trailer's front face, so the trailer did not hold it back.
  EXPECT_LT(cam->transform().position().z, trailerFront - 5.0f) << "framing the pair";

  cam->setAutoFocus(false);
  cam->applySettings(level);
  runFor(0.5);
  EXPECT_GT(cam->transform().position().z, trailerFront + 0.3f);
  // The camera now sits between the trailer's front face and the bus.
  EXPECT_LT(behind(), bus->transform().position().z - trailerFront);
}

}  // namespace
