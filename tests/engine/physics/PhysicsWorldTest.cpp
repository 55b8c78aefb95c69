/*
 * Exercises the physics world through the engine: resting bodies, contact hooks, rays, swept
 * balls, nearest-solid distances, layer pairs, bodies with several colliders, and the game clock.
 * Tests place objects, advance time with frame or runFor, then read transforms, query results or
 * ContactLog lines. The query tests run a frame between creating their objects and asking about
 * them. Where falling would spoil the numbers, gravity is set to zero first.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsTestScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using testing_support::ContactLog;
using testing_support::makeBox;
using testing_support::Motion;

class PhysicsWorldTest : public testing_support::EngineTest {
 protected:
  engine::PhysicsWorld& world() { return engine().service<engine::PhysicsWorld>(); }
  // The slab is 1 m thick and centred at y = -0.5, so its top face lies at y = 0 and a resting
  // object's height can be read directly. The tag is what makes log lines read "Ground Road
  // <layer>".
  engine::SceneObject& ground(int layer = 0) {
    auto& g = makeBox(engine(), "Ground", {0, -0.5f, 0}, {40, 1, 40}, Motion::Static);
    g.setTag("Road");
    g.setLayer(layer);
    return g;
  }
};

TEST_F(PhysicsWorldTest, DynamicBodyFallsRestsAndReportsTheGroundItHit) {
  ground(9);
  auto& crate = makeBox(engine(), "Crate", {1, 3, 2}, {1, 1, 1}, Motion::Dynamic);
  auto& log = crate.addComponent<ContactLog>();
  runFor(3.0);

  const Vec3 p = crate.transform().position();
  // Half the crate's 1 m height above the ground's top face at 0.
  EXPECT_NEAR(p.y, 0.5f, 0.03f);
  EXPECT_NEAR(p.x, 1.0f, 1e-3f);
  EXPECT_NEAR(p.z, 2.0f, 1e-3f);
  ASSERT_EQ(log.count("collision-enter Ground Road 9"), 1);
  EXPECT_GT(log.collisionStays, 10);
  const engine::Collision& hit = log.entered.front();
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_NEAR(hit.contacts.front().point.y, 0.0f, 0.1f);
  // The contact may be anywhere on the crate's bottom face, which spans x from 0.5 to 1.5, hence
  // the wide tolerance.
  EXPECT_NEAR(hit.contacts.front().point.x, 1.0f, 0.51f);
  // The normal points from the ground towards the crate; the crate was falling onto it.
  EXPECT_GT(hit.contacts.front().normal.y, 0.99f);
  // The crate's bottom starts 2.5 m up, so under earth gravity it lands at about 7 m/s. The hook
  // must report the speed before the impact was resolved, not the near-zero speed after it.
  EXPECT_LT(hit.relativeVelocity.y, -5.0f);
}

TEST_F(PhysicsWorldTest, BothObjectsHearOfTheCollisionWithMirroredNormals) {
  auto& g = ground();
  auto& groundLog = g.addComponent<ContactLog>();
  auto& crate = makeBox(engine(), "Crate", {0, 1, 0}, {1, 1, 1}, Motion::Dynamic);
  crate.setTag("Cargo");
  crate.setLayer(19);
  runFor(1.0);
  ASSERT_EQ(groundLog.count("collision-enter Crate Cargo 19"), 1);
  // Seen from the ground, the normal points from the crate down to the ground, the opposite of
  // what the crate's own log would hold.
  EXPECT_LT(groundLog.entered.front().contacts.front().normal.y, -0.99f);
}

TEST_F(PhysicsWorldTest, WritingADynamicBodysTransformPlacesItKeepingItsVelocity) {
  world().setGravity({0, 0, 0});
  auto& crate = makeBox(engine(), "Crate", {0, 5, 0}, {1, 1, 1}, Motion::Dynamic);
  frame();
  auto& body = *crate.getComponent<engine::RigidBody>();
  body.setLinearVelocity({0, 0, 2});
  frame();
  // Puts z back to 0 as well as moving x. At the kept 2 m/s, the next 0.5 s should carry the crate
  // to about z = 1, and x must stay at 10 rather than return to the body's old place.
  crate.transform().setPosition({10, 5, 0});
  runFor(0.5);
  EXPECT_NEAR(crate.transform().position().x, 10.0f, 1e-3f);
  EXPECT_GT(crate.transform().position().z, 0.9f);
  EXPECT_NEAR(body.linearVelocity().z, 2.0f, 1e-3f);
}

TEST_F(PhysicsWorldTest, RaycastsHonourTheLayerMaskAndSkipTriggersUnlessAsked) {
  auto& near = makeBox(engine(), "Near", {0, 0, 5}, {1, 1, 1}, Motion::Static);
  near.setLayer(3);
  auto& far = makeBox(engine(), "Far", {0, 0, 10}, {1, 1, 1}, Motion::Dynamic);
  far.setLayer(4);
  makeBox(engine(), "Zone", {0, 0, 2}, {1, 1, 1}, Motion::Trigger);
  world().setGravity({0, 0, 0});
  frame();

  // Near's front face is at 5 - 0.5 = 4.5. The ray crosses Zone first, at z = 1.5, but passes it
  // because triggers are not hit by default.
  auto any = world().raycast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(any.has_value());
  EXPECT_EQ(any->object, &near);
  EXPECT_NEAR(any->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(any->normal.z, -1.0f, 1e-3f);

  // Near is on layer 3, outside the mask, so the ray goes on through it to Far.
  auto onlyFar = world().raycast({0, 0, 0}, {0, 0, 1}, 100, {.layerMask = engine::layerBit(4)});
  ASSERT_TRUE(onlyFar.has_value());
  EXPECT_EQ(onlyFar->object, &far);
  EXPECT_EQ(onlyFar->body, far.getComponent<engine::RigidBody>());

  auto withTriggers = world().raycast({0, 0, 0}, {0, 0, 1}, 100, {.hitTriggers = true});
  ASSERT_TRUE(withTriggers.has_value());
  EXPECT_EQ(withTriggers->object->name(), "Zone");

  // This ray ends at z = 4, half a metre short of Near, and the next one points away from
  // everything.
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, 1}, 4.0f).has_value());
  EXPECT_FALSE(world().raycast({0, 0, 0}, {0, 0, -1}, 100).has_value());
}

TEST_F(PhysicsWorldTest, ASweptBallStopsWhereItFirstTouchesPassingOverWhatItIsToldTo) {
  world().setGravity({0, 0, 0});
  makeBox(engine(), "Wall", {0, 0, 10}, {4, 4, 1}, Motion::Static);
  auto& rider = makeBox(engine(), "Rider", {0, 0, 5}, {1, 1, 1}, Motion::Dynamic);
  makeBox(engine(), "Zone", {0, 0, 3}, {2, 2, 2}, Motion::Trigger);
  frame();

  // The rider's face is at 4.5: a ball of radius 0.5 touches it after its centre moved 4.
  auto first = world().sphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, 20);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->object, &rider);
  EXPECT_NEAR(first->distance, 4.0f, 0.05f);

  const auto* body = rider.getComponent<engine::RigidBody>();
  // The rider can be left out by naming its body or by a predicate on each collider, and both must
  // let the ball travel on to the wall.
  auto byBody = world().sphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, 20, {.ignore = body});
  auto bySkip = world().sphereCast(
      {0, 0, 0}, {0, 0, 1}, 0.5f, 20,
      {.skip = [](const engine::Collider& c) { return c.object().name() == "Rider"; }});
  for (const auto& hit : {byBody, bySkip}) {
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Wall");
    // The wall's face is at 10 - 0.5 = 9.5, and the ball's centre stops one radius before it, at
    // 9.0.
    EXPECT_NEAR(hit->distance, 9.0f, 0.05f);
  }
  // A ball passing beside everything, or stopping short, touches nothing.
  EXPECT_FALSE(world().sphereCast({5, 0, 0}, {0, 0, 1}, 0.5f, 20).has_value());
  // After 3.5 m the front of the ball is at z = 4.0, still short of the rider's face at 4.5.
  EXPECT_FALSE(world().sphereCast({0, 0, 0}, {0, 0, 1}, 0.5f, 3.5f).has_value());
}

TEST_F(PhysicsWorldTest, TheNearestSolidIsMeasuredFromOutsideAndFromWithin) {
  world().setGravity({0, 0, 0});
  makeBox(engine(), "Block", {0, 0, 0}, {2, 2, 2}, Motion::Static);
  makeBox(engine(), "Zone", {0, 3, 0}, {4, 1, 4}, Motion::Trigger);
  frame();
  // The block's faces lie 1 m from the origin, so the first point is 4 - 1 = 3 away and the second
  // 3 - 1 = 2. The trigger spans y from 2.5 to 3.5, only 0.5 m below the first point, so counting
  // it would give 0.5 instead. Inside a solid the distance is negative: x = 0.5 is 0.5 m short of
  // the face at x = 1.
  const struct {
    Vec3 point;
    float distance;
  } cases[] = {
      {{0, 4, 0}, 3.0f},     // above the block, through the trigger
      {{3, 0, 0}, 2.0f},     // beside it
      {{0.5f, 0, 0}, -0.5f}  // inside it: half a metre from its nearest face
  };
  for (const auto& c : cases) {
    auto nearest = world().nearestSolid(c.point, 10);
    ASSERT_TRUE(nearest.has_value()) << c.point.x << " " << c.point.y;
    EXPECT_EQ(nearest->collider->object().name(), "Block");
    EXPECT_NEAR(nearest->distance, c.distance, 0.05f) << c.point.x << " " << c.point.y;
  }
  // The block's top is 19 m away, beyond the search limit of 10.
  EXPECT_FALSE(world().nearestSolid({0, 20, 0}, 10).has_value());
}

TEST_F(PhysicsWorldTest, LayersSetApartPassThroughEachOther) {
  world().layers().setCollide(5, 6, false);
  ground(6);
  auto& ghost = makeBox(engine(), "Ghost", {0, 2, 0}, {1, 1, 1}, Motion::Dynamic);
  ghost.setLayer(5);
  auto& log = ghost.addComponent<ContactLog>();
  // Stays on the default layer, so it shows that the ground still holds up everything except layer
  // 5.
  auto& solid = makeBox(engine(), "Solid", {3, 2, 0}, {1, 1, 1}, Motion::Dynamic);
  runFor(1.5);
  // The slab's underside is at y = -1, so a centre below -2 means the ghost has gone right
  // through.
  EXPECT_LT(ghost.transform().position().y, -2.0f);
  EXPECT_TRUE(log.events.empty());
  EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.03f);
  // The pair was set as (5, 6) and is read as (6, 5): the order of the layers must not matter.
  EXPECT_FALSE(world().layers().collide(6, 5));
}

TEST_F(PhysicsWorldTest, ChildCollidersJoinTheBodyOfTheirParent) {
  ground();
  auto& cart = engine().createObject("Cart");
  cart.transform().setPosition({0, 2, 0});
  cart.addComponent<engine::RigidBody>(10.0f);
  auto& wheelBox = engine().createObject("Skid", &cart);
  wheelBox.transform().setLocalPosition({0, -1, 0});
  // The child has no RigidBody of its own, so its collider belongs to the cart's body.
  auto& skid = wheelBox.addComponent<engine::BoxCollider>(Vec3{2, 0.2f, 2});
  auto& cartLog = cart.addComponent<ContactLog>();
  auto& skidLog = wheelBox.addComponent<ContactLog>();
  runFor(2.0);

  EXPECT_EQ(skid.attachedBody(), cart.getComponent<engine::RigidBody>());
  // The skid's bottom rests on the ground: the cart's origin sits 1.1 m above it.
  EXPECT_NEAR(cart.transform().position().y, 1.1f, 0.03f);
  // One contact is told both to the object that holds the body and to the child that holds the
  // collider, once each.
  EXPECT_EQ(cartLog.count("collision-enter Ground Road 0"), 1);
  EXPECT_EQ(skidLog.count("collision-enter Ground Road 0"), 1);
}

TEST_F(PhysicsWorldTest, EachColliderOfABodyHasItsOwnContactsAndCanLeaveAlone) {
  ground();
  auto& cart = engine().createObject("Cart");
  cart.transform().setPosition({0, 1, 0});
  cart.addComponent<engine::RigidBody>(10.0f);
  std::vector<ContactLog*> logs;
  std::vector<engine::BoxCollider*> skids;
  // Each skid's bottom is 0.4 + 0.1 = 0.5 m below the cart's origin, so from y = 1 the cart drops
  // half a metre and lands on both skids.
  for (float x : {-1.0f, 1.0f}) {
    auto& skid = engine().createObject(x < 0 ? "Left" : "Right", &cart);
    skid.transform().setLocalPosition({x, -0.4f, 0});
    skids.push_back(&skid.addComponent<engine::BoxCollider>(Vec3{0.5f, 0.2f, 3}));
    logs.push_back(&skid.addComponent<ContactLog>());
  }
  auto& cartLog = cart.addComponent<ContactLog>();
  runFor(1.5);
  for (ContactLog* l : logs)
    EXPECT_EQ(l->events, std::vector<std::string>{"collision-enter Ground Road 0"});
  EXPECT_EQ(cartLog.count("collision-enter Ground Road 0"), 2);  // once per skid

  skids[0]->setEnabled(false);
  // No frame has run since the collider was disabled, so the exit must be delivered from within
  // setEnabled itself.
  EXPECT_EQ(logs[0]->count("collision-exit Ground Road 0"), 1);
  EXPECT_EQ(cartLog.count("collision-exit Ground Road 0"), 1);
  // Rebuilding the cart's shape does not break the right skid's contact.
  frame();
  // Comparing the whole list catches a stray exit and re-enter, which a count of enters alone
  // could miss.
  EXPECT_EQ(logs[1]->events, std::vector<std::string>{"collision-enter Ground Road 0"});
  EXPECT_EQ(skids[1]->attachedBody(), cart.getComponent<engine::RigidBody>());
}

TEST_F(PhysicsWorldTest, NothingMovesWhileTheGameClockStandsStill) {
  auto& crate = makeBox(engine(), "Crate", {0, 5, 0}, {1, 1, 1}, Motion::Dynamic);
  frame();
  // Frames keep running at scale 0, but they must bring the physics no game time to step through.
  engine().clock().setTimeScale(0);
  runFor(1.0);
  EXPECT_FLOAT_EQ(crate.transform().position().y, 5.0f);
  engine().clock().setTimeScale(1);
  // Under earth gravity, 0.5 s of falling covers about 1.2 m, enough to pass below 4.
  runFor(0.5);
  EXPECT_LT(crate.transform().position().y, 4.0f);
}

// A collider to try and the height it should settle at. The test calls add on an object that
// already has its position and its body.
struct ShapeCase {
  const char* name;
  std::function<void(engine::SceneObject&)> add;
  float restHeight;  // of the object's origin above the ground
};

TEST_F(PhysicsWorldTest, EveryShapeRestsOnAStaticMeshAtItsSize) {
  auto& road = engine().createObject("Mesh");
  // A flat square at y = 0 made of two triangles, both wound so that their normals point up,
  // towards the falling shapes.
  road.addComponent<engine::MeshCollider>(
      std::vector<Vec3>{{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
      std::vector<uint32_t>{0, 2, 1, 0, 3, 2});
  // Each rest height is the distance from the shape's lowest point up to the object's origin. The
  // capsule's 2.0 is its full height with the caps included, so its origin rests at 1.0.
  const std::vector<ShapeCase> cases{
      {"box",
       [](auto& o) {
         o.template addComponent<engine::BoxCollider>(Vec3{1, 1, 1});
       },
       0.5f},
      {"sphere", [](auto& o) { o.template addComponent<engine::SphereCollider>(0.4f); }, 0.4f},
      {"capsule", [](auto& o) { o.template addComponent<engine::CapsuleCollider>(0.3f, 2.0f); },
       1.0f},
      {"offset box",
       [](auto& o) {
         // The box spans 0.5 to 1.5 above the origin, so with its bottom on the mesh the origin
         // ends up at -0.5.
         o.template addComponent<engine::BoxCollider>(Vec3{1, 1, 1}).setCenter({0, 1, 0});
       },
       -0.5f},
      {"scaled box",
       [](auto& o) {
         // Scaling by 2 makes the unit box 2 m high, so its origin rests at 1.0.
         o.transform().setLocalScale({2, 2, 2});
         o.template addComponent<engine::BoxCollider>(Vec3{1, 1, 1});
       },
       1.0f},
  };
  std::vector<engine::SceneObject*> objects;
  float x = -15;
  for (const ShapeCase& c : cases) {
    auto& o = engine().createObject(c.name);
    o.transform().setPosition({x, 3, 0});
    o.addComponent<engine::RigidBody>();
    c.add(o);
    objects.push_back(&o);
    // Spacing of 6 m puts the five objects at x from -15 to 9, clear of each other and inside the
    // mesh's edges at 20.
    x += 6;
  }
  runFor(3.0);
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_NEAR(objects[i]->transform().position().y, cases[i].restHeight, 0.05f) << cases[i].name;
}

}  // namespace
