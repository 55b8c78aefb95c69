/*
 * Asks for a route from a bus to a stop around a wall and checks both the computed path and what
 * the minimap draws of it. The fixture builds the ground, the obstacle and the two end points,
 * then links them to the route and to a minimap that follows the bus. Tests change one of these
 * while the route is shown and run a frame, since the route catches up with changes as frames run.
 * Minimap models are taken afresh after each change.
 */
#include "engine/map/MinimapRoute.h"

#include "engine/map/Minimap.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavTestScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::Minimap;
using engine::MinimapRoute;
using engine::Vec3;

// A 60 x 60 m yard with a wall across the middle; the bus on one side, the stop on the other.
class MinimapRouteTest : public testing_support::EngineTest {
 protected:
  MinimapRouteTest() {
    nav_test::addGround(engine(), 0, 0, 60, 60);
    wall_ = &engine().createObject("Wall");
    wall_->transform().setPosition({0, 1, 0});
    // Centred on the origin and 30 long, it spans z from -15 to 15, which blocks the straight line
    // but leaves gaps at both ends.
    wall_->addComponent<engine::NavObstacle>(Vec3(1, 2, 30));
    bus_ = &engine().createObject("Bus");
    bus_->transform().setPosition({-20, 0.5f, 0});
    stop_ = &engine().createObject("Stop");
    stop_->transform().setPosition({20, 0, 0});
    minimap_ = &engine().createObject("Minimap").addComponent<Minimap>();
    minimap_->follow(bus_);
    route_ = &engine().createObject("Route").addComponent<MinimapRoute>();
    route_->setStartPoint(bus_);
    route_->setDestinationPoint(stop_);
  }

  engine::SceneObject* wall_;
  engine::SceneObject* bus_;
  engine::SceneObject* stop_;
  Minimap* minimap_;
  MinimapRoute* route_;
};

TEST_F(MinimapRouteTest, ComputedAlongTheMeshShownAndHiddenOnStop) {
  frame();
  EXPECT_TRUE(minimap_->model().routes.empty());  // nothing until asked for

  route_->calculateAndShow();
  ASSERT_TRUE(route_->visible());
  const auto& corners = route_->path().corners;
  ASSERT_GE(corners.size(), 3u);  // round an end of the wall
  // The bend must lie beyond the wall's half length of 15, on either side.
  EXPECT_GT(std::abs(corners[1].z), 15);
  // Each leg by way of a wall end is at least sqrt(20² + 15²) = 25 long, so the route exceeds 50
  // where the straight line is 40.
  EXPECT_GT(route_->path().length(), 2 * std::sqrt(20.0f * 20 + 15 * 15));

  auto model = minimap_->model();
  ASSERT_EQ(model.routes.size(), 1u);
  EXPECT_EQ(model.routes[0].world.size(), corners.size());
  // The map is centred on the bus, and its edge is at 1, so the stop 40 m to the right sits at 40
  // divided by the view radius.
  EXPECT_NEAR(model.routes[0].map.back().x, 40 / minimap_->viewRadius, 0.01f);

  route_->stopAndHide();
  EXPECT_FALSE(route_->shown());
  // Hiding also throws the path away, and the frames that follow must not compute it again.
  EXPECT_TRUE(route_->path().corners.empty());
  frames(3);
  EXPECT_TRUE(minimap_->model().routes.empty());
}

TEST_F(MinimapRouteTest, FollowsTheBusAndTheMeshWhileShown) {
  route_->calculateAndShow();
  frame();
  bus_->transform().setPosition({20, 0.5f, 20});  // now on the stop's side of the wall
  frame();
  EXPECT_NEAR(route_->path().corners.front().z, 20, 0.3f);
  // Two corners are just the start and the end, a straight line with no bend.
  EXPECT_EQ(route_->path().corners.size(), 2u);

  bus_->transform().setPosition({-20, 0.5f, 0});
  frame();
  ASSERT_GE(route_->path().corners.size(), 3u);
  wall_->setActive(false);  // the mesh is rebuilt and the route goes straight
  frame();
  EXPECT_EQ(route_->path().corners.size(), 2u);
  // The detour of more than 50 shrinks to the direct distance from x = -20 to x = 20.
  EXPECT_NEAR(route_->path().length(), 40, 0.6f);
}

TEST_F(MinimapRouteTest, NoRouteIsShownWithoutAReachableDestination) {
  route_->calculateAndShow();
  ASSERT_TRUE(route_->visible());

  route_->clearDestinationPoint();
  // The request to show stays in force without a destination; only the visible route goes. That is
  // why it returns further down without another calculateAndShow.
  frame();
  EXPECT_FALSE(route_->visible());
  EXPECT_TRUE(minimap_->model().routes.empty());

  stop_->transform().setPosition({200, 0, 0});  // off every floor
  route_->setDestinationPoint(stop_);
  frame();
  EXPECT_FALSE(route_->visible());

  stop_->transform().setPosition({20, 0, 0});
  frame();
  EXPECT_TRUE(route_->visible());
  stop_->destroy();
  // Leaves time for the object to be destroyed and for the route to notice that it is gone.
  frames(2);
  EXPECT_FALSE(route_->visible());
}

TEST_F(MinimapRouteTest, ARouteObjectSwitchedOffIsNotOnTheMap) {
  route_->calculateAndShow();
  route_->object().setActive(false);
  // No frame has run since the switch-off, so the map must leave the route out at once.
  EXPECT_TRUE(minimap_->model().routes.empty());
  route_->object().setActive(true);
  frame();
  EXPECT_EQ(minimap_->model().routes.size(), 1u);
}

}  // namespace
