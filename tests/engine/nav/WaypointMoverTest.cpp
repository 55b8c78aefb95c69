/*
 * Checks how a WaypointMover walks an object along the children of a path object, and how its
 * start, pause, stop, reset and enable controls combine. Most tests use the same L-shaped path at
 * 2 m/s, so each second of walking is 2 m and the expected points can be read off directly. A
 * counter subscribed to pathEnded shows whether and how often the end was reported. The remaining
 * tests cover moving, looping, missing and destroyed paths.
 */
#include "engine/nav/WaypointMover.h"

#include "engine/nav/NavTestScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using engine::WaypointMover;

using nav_test::Near;

class WaypointMoverTest : public testing_support::EngineTest {
 protected:
  // An L-shaped path: 10 m along +x, then 10 m along +z.
  WaypointMover& makeWalker(float speed = 2) {
    path_ = &nav_test::addPath(engine(), {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}});
    walker_ = &engine().createObject("Walker");
    auto& m = walker_->addComponent<WaypointMover>();
    m.speed = speed;
    m.setPath(path_);
    // The handler writes to this fixture, so ends_ counts the ends of every walker made in one
    // test.
    m.pathEnded.subscribe([this] { ++ends_; });
    return m;
  }
  Vec3 at() const { return walker_->transform().position(); }

  engine::SceneObject* path_ = nullptr;
  engine::SceneObject* walker_ = nullptr;
  int ends_ = 0;
};

TEST_F(WaypointMoverTest, WalksThePathFacingAlongItAndReportsTheEndOnce) {
  WaypointMover& m = makeWalker();
  m.startMove();
  // No frame has run yet: startMove itself puts the walker on the first waypoint.
  EXPECT_THAT(at(), Near(Vec3(0, 0, 0), 1e-4f));
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));
  EXPECT_THAT(walker_->transform().forward(), Near(Vec3(1, 0, 0), 1e-3f));
  runFor(5);  // 12 m: round the corner
  EXPECT_THAT(at(), Near(Vec3(10, 0, 2), 1e-3f));
  EXPECT_THAT(walker_->transform().forward(), Near(Vec3(0, 0, 1), 1e-3f));
  // The index counts from 0, so 2 is the last of the three waypoints.
  EXPECT_EQ(m.targetWaypoint(), 2u);
  // At 2 m/s this is time for 20 m with 8 m left to go, so the walker stands at the end for
  // several seconds and must not report it again.
  runFor(10);
  EXPECT_THAT(at(), Near(Vec3(10, 0, 10), 1e-4f));
  EXPECT_FALSE(m.moving());
  EXPECT_EQ(ends_, 1);
}

TEST_F(WaypointMoverTest, PauseHoldsResumeGoesOnResetReturnsToTheStart) {
  WaypointMover& m = makeWalker();
  m.startMove();
  runFor(1);
  m.pause();
  runFor(3);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));
  EXPECT_TRUE(m.paused());
  m.resume();
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(4, 0, 0), 1e-3f));

  m.resetToStart();
  EXPECT_THAT(at(), Near(Vec3(0, 0, 0), 1e-4f));
  // A reset gives up the move, unlike a pause, which can be resumed.
  EXPECT_FALSE(m.moving());
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(0, 0, 0), 1e-4f));  // reset alone does not start
  m.startMove();
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));

  // Stopped, resume has nothing to go on with.
  m.stop();
  m.resume();
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));
}

TEST_F(WaypointMoverTest, StandsStillAtTimeScaleZeroAndWhileDisabled) {
  WaypointMover& m = makeWalker();
  m.startMove();
  runFor(1);
  engine().clock().setTimeScale(0);
  runFor(2);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));
  engine().clock().setTimeScale(1);
  // Otherwise enabling would begin a new move from the path's start and the walker would end at x
  // = 2. With it off, the interrupted move goes on from 2 to 4.
  m.startOnEnable = false;
  m.setEnabled(false);
  runFor(2);
  EXPECT_THAT(at(), Near(Vec3(2, 0, 0), 1e-3f));
  m.setEnabled(true);
  runFor(1);
  EXPECT_THAT(at(), Near(Vec3(4, 0, 0), 1e-3f));
}

TEST_F(WaypointMoverTest, EnablingStartsTheMoveFromThePathStartOrWalksThere) {
  struct Case {
    bool moveToPathStart;
    Vec3 afterOneSecond;
  };
  // Without moveToPathStart the walker jumps to (0, 0, 0) and covers 2 m of the first leg. With
  // it, the walker goes from (0, 0, -4) towards the start and is at z = -2 after a second.
  for (const Case& c : {Case{false, {2, 0, 0}}, Case{true, {0, 0, -2}}}) {
    SCOPED_TRACE(c.moveToPathStart);
    WaypointMover& m = makeWalker();
    // Switched off first so that setEnabled(true) is a real change and starts the move with the
    // position and flag set here.
    m.setEnabled(false);
    walker_->transform().setPosition({0, 0, -4});
    m.moveToPathStart = c.moveToPathStart;
    m.setEnabled(true);
    EXPECT_TRUE(m.moving());
    runFor(1);
    EXPECT_THAT(at(), Near(c.afterOneSecond, 1e-3f));
    walker_->destroy();
    path_->destroy();
    // Lets both destructions take effect before the next case builds its own path and walker.
    frame();
  }
}

TEST_F(WaypointMoverTest, FollowsAPathCarriedByAMovingObject) {
  engine::SceneObject& bus = engine().createObject("Bus");
  engine::SceneObject& path = nav_test::addPath(engine(), {{0, 0, 0}, {0, 0, 10}}, &bus);
  auto& m = engine().createObject("Passenger").addComponent<WaypointMover>();
  m.speed = 1;
  m.setPath(&path);
  m.startMove();
  bus.transform().setPosition({5, 0, 0});  // the path moves with the bus after the start
  runFor(1);
  // The walker started at the origin and the bus then carried the second waypoint to (5, 0, 10).
  // It heads there straight from where it stands, and after 1 m is at about (0.45, 0, 0.89), so
  // waypoints are read while moving and not copied at the start.
  EXPECT_THAT(m.transform().position(), Near(glm::normalize(Vec3(5, 0, 10)), 1e-3f));
}

TEST_F(WaypointMoverTest, LoopingGoesRoundAndNeverEnds) {
  WaypointMover& m = makeWalker(10);
  m.loop = true;
  m.startMove();
  // One lap is 10 + 10 + sqrt(200) m; after 3.5 s (35 m) it is back on the first leg.
  const float lap = 20 + std::sqrt(200.0f);
  runFor(3.5);
  // The lap is about 34.14 m, so 35 m is 0.86 m into the second round.
  EXPECT_THAT(at(), Near(Vec3(35 - lap, 0, 0), 1e-2f));
  EXPECT_TRUE(m.moving());
  EXPECT_EQ(ends_, 0);
}

TEST_F(WaypointMoverTest, WithoutAPathOrWaypointsItStaysStopped) {
  WaypointMover& m = engine().createObject("Idle").addComponent<WaypointMover>();
  m.startMove();
  EXPECT_FALSE(m.moving());
  // An object without children is a path with no waypoints, and starting on it has to leave the
  // mover stopped.
  engine::SceneObject& empty = engine().createObject("EmptyPath");
  m.setPath(&empty);
  m.startMove();
  EXPECT_FALSE(m.moving());
  runFor(1);
  EXPECT_THAT(m.transform().position(), Near(Vec3(0, 0, 0), 1e-6f));

  // A path destroyed under a moving mover stops it.
  WaypointMover& w = makeWalker();
  w.startMove();
  // The mover still has this path set, so it must notice that the object is gone and not go on
  // reading its waypoints.
  path_->destroy();
  runFor(1);
  EXPECT_FALSE(w.moving());
}

}  // namespace
