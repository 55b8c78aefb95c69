/*
 * Checks positions, rotations and scales along chains of parents, and the camera's projection
 * built on top of them, against coordinates worked out by hand. Writes go in at one level of a
 * chain and are read back at another, so both the combining order and the refresh of kept world
 * values are tested. The camera test sizes the screen first because its expected pixels depend on
 * it.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class Transforms : public testing_support::EngineTest {};

// Compares each component within 1e-4, since rotations in floating point rarely land on exact
// values.
void expectNear(engine::Vec3 a, engine::Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(Transforms, WorldValuesFollowTheParentChain) {
  auto& p = engine().createObject("p");
  auto& c = engine().createObject("c", &p);
  p.transform().setPosition({5, 0, 0});
  p.transform().setEulerAngles({0, 90, 0});  // forward turns to the right
  p.transform().setLocalScale({2, 2, 2});
  c.transform().setLocalPosition({0, 0, 1});
  expectNear(p.transform().forward(), {1, 0, 0});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the parent's
  // (5, 0, 0). Another order of those steps would give a different point.
  expectNear(c.transform().position(), {7, 0, 0});
  expectNear(c.transform().lossyScale(), {2, 2, 2});
  c.transform().setPosition({5, 0, -4});
  // The world offset from the parent is (0, 0, -4). Turned back by 90 degrees it is (4, 0, 0), and
  // divided by the scale of 2 it is (2, 0, 0).
  expectNear(c.transform().localPosition(), {2, 0, 0});
  expectNear(p.transform().inverseTransformPoint(c.transform().position()), {2, 0, 0});
}

// Points go through a chain of turned, unevenly scaled parents the same way the world matrix takes
// them, and come back.
TEST_F(Transforms, PointsAgreeWithTheWorldMatrixThroughUnevenScales) {
  auto& a = engine().createObject("a");
  auto& b = engine().createObject("b", &a);
  auto& c = engine().createObject("c", &b);
  a.transform().setLocalPosition({3, -1, 2});
  a.transform().setLocalEulerAngles({10, 40, 0});
  a.transform().setLocalScale({2, 1, 0.5f});
  b.transform().setLocalPosition({0, 4, -3});
  b.transform().setLocalEulerAngles({0, -70, 25});
  b.transform().setLocalScale({1, 3, 1});
  c.transform().setLocalPosition({1, 2, 3});
  const engine::Vec3 local{0.5f, -2, 7};
  const engine::Vec3 world = c.transform().transformPoint(local);
  // The fourth component is 1 so that the matrix's translation applies; with 0 only rotation and
  // scale would.
  expectNear(world, engine::Vec3(c.transform().worldMatrix() * engine::Vec4(local, 1)));
  // A child's world position is its local position carried by the parent's matrix; its own
  // rotation and scale have no part in it.
  expectNear(c.transform().position(),
             engine::Vec3(b.transform().worldMatrix() * engine::Vec4(1, 2, 3, 1)));
  expectNear(c.transform().inverseTransformPoint(world), local);
}

// World values are kept between reads; every kind of write up the chain must still reach them.
TEST_F(Transforms, KeptWorldValuesFollowEveryChangeUpTheChain) {
  auto& a = engine().createObject("a");
  auto& b = engine().createObject("b", &a);
  auto& c = engine().createObject("c", &b);
  auto& other = engine().createObject("other");
  c.transform().setLocalPosition({0, 0, 1});
  expectNear(c.transform().position(), {0, 0, 1});  // read: kept from here on
  // A version is a snapshot to compare against later: changedSince stays false until something up
  // the chain is written.
  const uint64_t seen = c.transform().worldVersion();
  EXPECT_FALSE(c.transform().changedSince(seen));

  a.transform().setPosition({10, 0, 0});
  EXPECT_TRUE(c.transform().changedSince(seen));
  expectNear(c.transform().position(), {10, 0, 1});
  b.transform().setLocalEulerAngles({0, 90, 0});
  // The turn of b swings the child's unit offset from +z to +x, giving 10 + 1.
  expectNear(c.transform().position(), {11, 0, 0});
  expectNear(c.transform().forward(), {1, 0, 0});
  a.transform().setLocalScale({3, 3, 3});
  // The scale on a stretches that offset to 3 but leaves a's own position alone, giving 10 + 3.
  expectNear(c.transform().position(), {13, 0, 0});
  expectNear(c.transform().lossyScale(), {3, 3, 3});

  // Moved under another parent without keeping its place, then a grandparent read in between.
  other.transform().setPosition({0, 5, 0});
  // Refreshes b under its old parent just before the move, so the move has to discard a value that
  // was up to date.
  expectNear(b.transform().position(), {10, 0, 0});
  b.setParent(&other, false);
  // With its place not kept, b keeps its local values: origin, 90 degree turn, scale 1. Under the
  // new parent at (0, 5, 0) the child lands at (1, 5, 0).
  expectNear(c.transform().position(), {1, 5, 0});
  b.setParent(nullptr, true);
  // Here the world place is kept, so b's local values are rewritten to make up for the lost parent
  // and the child does not move.
  expectNear(c.transform().position(), {1, 5, 0});
  const uint64_t still = c.transform().worldVersion();
  a.transform().setPosition({-4, 0, 0});  // no longer an ancestor
  EXPECT_FALSE(c.transform().changedSince(still));
}

TEST_F(Transforms, EulerAnglesRoundTrip) {
  for (engine::Vec3 e :
       {engine::Vec3{10, 20, 30}, engine::Vec3{0, 270, 0}, engine::Vec3{350, 45, 5}}) {
    // Angles come back in the range they went in, so 350 must read as 350 and not as the equal
    // turn of -10.
    expectNear(engine::toEulerDegrees(engine::eulerDegrees(e)), e);
  }
}

TEST_F(Transforms, LookAtPointsForwardAtTheTarget) {
  auto& o = engine().createObject("o");
  o.transform().setPosition({1, 0, 1});
  o.transform().lookAt({1, 0, 11});
  expectNear(o.transform().forward(), {0, 0, 1});
  // From (1, 0, 1) this target lies at offset (-10, 0, 0), so forward is the unit vector along -x.
  o.transform().lookAt({-9, 0, 1});
  expectNear(o.transform().forward(), {-1, 0, 0});
}

}  // namespace

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"

namespace {

TEST_F(Transforms, CameraProjectsCentreAndFlagsPointsBehind) {
  engine().service<engine::Screen>().resize(800, 600);
  auto& o = engine().createObject("cam");
  auto& cam = o.addComponent<engine::Camera>();
  o.transform().setPosition({0, 2, 0});
  // The point is level with the camera and straight ahead, so it lands in the middle of 800 x 600;
  // z is the distance in front, 10, not a 0 to 1 depth.
  const auto centre = cam.worldToScreenPoint({0, 2, 10});
  EXPECT_NEAR(centre.x, 400, 1e-3);
  EXPECT_NEAR(centre.y, 300, 1e-3);
  EXPECT_NEAR(centre.z, 10, 1e-4);
  EXPECT_GT(cam.worldToScreenPoint({1, 3, 10}).x, 400) << "right of centre goes right";
  EXPECT_GT(cam.worldToScreenPoint({1, 3, 10}).y, 300) << "above centre goes up";
  EXPECT_TRUE(cam.isBehind({0, 2, -5}));
  EXPECT_FALSE(cam.isBehind({0, 2, 5}));
  // No call made this camera active; adding the component to an active object was enough.
  EXPECT_EQ(engine::Camera::active(), &cam);
}

}  // namespace
