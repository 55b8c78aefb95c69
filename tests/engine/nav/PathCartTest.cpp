/*
 * Checks that a PathCart moves along its path by speed times time and carries its child objects
 * with it. The path is an open L of 20 m, or a closed triangle when looping. Positions are read
 * from the rider, a child placed at the cart's origin, so they cover both the cart's motion and
 * the parenting. Time advances through the engine fixture, and speed can be changed between runs.
 */
#include "engine/nav/PathCart.h"

#include "engine/nav/NavTestScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::PathCart;
using engine::Vec3;

using nav_test::Near;

class PathCartTest : public testing_support::EngineTest {
 protected:
  // A cart on a 10 m + 10 m L-shaped path with a pedestrian riding on it.
  PathCart& makeCart(float speed) {
    engine::SceneObject& path = nav_test::addPath(engine(), {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    cart_ = &engine().createObject("Cart");
    rider_ = &engine().createObject("Pedestrian", cart_);
    auto& c = cart_->addComponent<PathCart>();
    c.speed = speed;
    c.setPath(&path);
    return c;
  }
  Vec3 rider() const { return rider_->transform().position(); }

  // Both point to objects created through the engine and are replaced by each makeCart call.
  engine::SceneObject* cart_ = nullptr;
  engine::SceneObject* rider_ = nullptr;
};

TEST_F(PathCartTest, SpeedZeroStandsStillAtItsPlace) {
  PathCart& c = makeCart(0);
  frame();
  const Vec3 start = rider();
  EXPECT_THAT(start, Near(Vec3(0, 0, 0), 1e-5f));
  runFor(3);
  EXPECT_THAT(rider(), Near(start, 1e-5f));
  EXPECT_FLOAT_EQ(c.distance(), 0);
}

TEST_F(PathCartTest, SpeedVCoversVTimesTAlongThePath) {
  struct Case {
    float speed, seconds;
    Vec3 at;
  };
  // 2 x 3 = 6 m is still on the first leg, 3 x 4 = 12 m is 2 m past the corner, and 5 x 10 = 50 m
  // is held at the path's end, 20 m.
  for (const Case& k : {Case{2, 3, {6, 0, 0}}, Case{3, 4, {10, 0, 2}}, Case{5, 10, {10, 0, 10}}}) {
    SCOPED_TRACE(k.speed);
    PathCart& c = makeCart(k.speed);
    runFor(k.seconds);
    EXPECT_THAT(rider(), Near(k.at, 1e-3f));
    EXPECT_NEAR(c.distance(), std::min(k.speed * k.seconds, 20.0f), 1e-3f);
    // Clears the cart away before the next case makes another.
    cart_->destroy();
    frame();
  }
}

TEST_F(PathCartTest, StoppingAndRestartingAsThePedestrianDoes) {
  PathCart& c = makeCart(2);
  runFor(1);
  c.speed = 0;
  runFor(2);
  EXPECT_THAT(rider(), Near(Vec3(2, 0, 0), 1e-3f));
  c.speed = 2;
  runFor(1);
  EXPECT_THAT(rider(), Near(Vec3(4, 0, 0), 1e-3f));
  EXPECT_THAT(cart_->transform().forward(), Near(Vec3(1, 0, 0), 1e-3f));
  // The speed is still 2 here, so it is the stopped clock that holds the cart.
  engine().clock().setTimeScale(0);
  runFor(1);
  EXPECT_THAT(rider(), Near(Vec3(4, 0, 0), 1e-3f));
}

TEST_F(PathCartTest, LoopingWrapsAndNegativeSpeedRunsBack) {
  PathCart& c = makeCart(10);
  c.loop = true;
  // Looping adds the diagonal from (10, 0, 10) back to the start, about 14.14 m, for a lap of
  // 34.14 m.
  const float lap = 20 + std::sqrt(200.0f);
  runFor(3.5);
  EXPECT_NEAR(c.distance(), 35 - lap, 1e-2f);
  // Backwards over the start onto the closing leg, facing back along it.
  c.speed = -2;
  runFor(1);
  EXPECT_NEAR(c.distance(), 33, 1e-2f);  // 0.86 - 2 m, wrapped onto the lap
  // The closing leg runs towards (-1, 0, -1); going backwards, the cart faces the way it travels,
  // which is the opposite.
  EXPECT_THAT(cart_->transform().forward(), Near(glm::normalize(Vec3(1, 0, 1)), 1e-3f));
}

}  // namespace
