/*
 * Checks the navigation mesh from the outside: scenes are built from surfaces and obstacles, and
 * paths or nearest points are asked for. The mesh is built on demand, so a change in the scene
 * marks it dirty and the next query rebuilds it. For that reason the tests read the generation,
 * tile and polygon counts after a query. Expected lengths and corners are worked out from the
 * scene's measurements, with tolerances for the mesh's limited precision.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavTestScene.h"
#include "support/EngineFixture.h"

namespace {

using engine::NavMesh;
using engine::NavObstacle;
using engine::NavPath;
using engine::NavPathStatus;
using engine::NavSurface;
using engine::Vec3;
using nav_test::addGround;

class NavMeshTest : public testing_support::EngineTest {
 protected:
  NavMesh& mesh() { return engine().service<NavMesh>(); }
};

// A 40 x 40 m yard with a 20 m wall across the middle (x = -0.5 .. 0.5, z = -10 .. 10), made in
// each of the ways a scene can block the floor.
enum class WallKind { Obstacle, ObstacleTurned, SolidSurface };

// All three kinds produce the same footprint, so one set of expectations holds for each of them.
class PathAroundWall : public NavMeshTest, public ::testing::WithParamInterface<WallKind> {};

TEST_P(PathAroundWall, GoesAroundTheWallWithAPlausibleLength) {
  addGround(engine(), 0, 0, 40, 40);
  engine::SceneObject& wall = engine().createObject("Wall");
  // Half of the height 3, so the wall stands on the floor at y = 0.
  wall.transform().setPosition({0, 1.5f, 0});
  switch (GetParam()) {
    case WallKind::Obstacle:
      wall.addComponent<NavObstacle>(Vec3(1, 3, 20));
      break;
    case WallKind::ObstacleTurned:
      // A quarter turn about y swaps the long and the short side, so the 20 x 1 box covers the
      // same floor as the 1 x 20 one. This fails if obstacles ignore their object's rotation.
      wall.transform().setEulerAngles({0, 90, 0});
      wall.addComponent<NavObstacle>(Vec3(20, 3, 1));
      break;
    case WallKind::SolidSurface:
      // With false as the last argument, the surface has to act as a barrier and not as more
      // floor.
      wall.addComponent<NavSurface>(Vec3(1, 3, 20), Vec3(0, 0, 0), false);
      break;
  }

  const Vec3 from{-15, 0, 0}, to{15, 0, 0};
  NavPath path;
  ASSERT_TRUE(mesh().calculatePath(from, to, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  // The start, at least one bend and the target; a straight path would have two corners.
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(glm::distance(path.corners.front(), from), 0, 0.3f);
  EXPECT_NEAR(glm::distance(path.corners.back(), to), 0, 0.3f);

  // Some corner turns past an end of the wall, keeping about the agent's radius (1 m) from it.
  bool turnsPastEnd = false;
  for (Vec3 c : path.corners) {
    EXPECT_NEAR(c.y, 0, 0.4f);
    // The wall ends at |z| = 10 and the agent's radius puts a turn near 11, so 10.5 rejects a path
    // that brushes the wall's end.
    if (std::abs(c.z) > 10.5f && std::abs(c.x) < 2) turnsPastEnd = true;
  }
  EXPECT_TRUE(turnsPastEnd);
  // No leg passes through the wall.
  for (size_t i = 1; i < path.corners.size(); ++i)
    for (float t = 0; t <= 1; t += 0.01f) {
      // The samples are a hundredth of a leg apart. With the path under 40 m that is less than 0.4
      // m, too short a step to jump across the 1 m thick wall.
      const Vec3 p = glm::mix(path.corners[i - 1], path.corners[i], t);
      EXPECT_FALSE(std::abs(p.x) < 0.5f && std::abs(p.z) < 10) << "leg " << i << " at t " << t;
    }
  // Around the end: at least two legs of sqrt(15^2 + 10^2), not much more than 15 + 11 each way.
  EXPECT_GT(path.length(), 2 * std::sqrt(15.0f * 15 + 10 * 10));
  // Turning at |z| = 11 gives 2 * sqrt(15^2 + 11^2), about 37.2 m, which leaves some room below
  // 40.
  EXPECT_LT(path.length(), 40.0f);
}

INSTANTIATE_TEST_SUITE_P(Walls, PathAroundWall,
                         ::testing::Values(WallKind::Obstacle, WallKind::ObstacleTurned,
                                           WallKind::SolidSurface));

TEST_F(NavMeshTest, UnreachableTargetsGiveNoPath) {
  addGround(engine(), -15, 0, 80, 30);           // x -55 .. 25
  addGround(engine(), 40, 0, 10, 10, "Island");  // 10 m of nothing in between
  // A yard fenced in on every side, on the main ground.
  for (Vec3 p : {Vec3(-30, 1, -6), Vec3(-30, 1, 6)}) {
    engine::SceneObject& w = engine().createObject("Fence");
    w.transform().setPosition(p);
    w.addComponent<NavObstacle>(Vec3(12, 2, 1));
  }
  // These two sides are 12 m long like the others and meet them at the corners, so the yard around
  // (-30, 0) has no gap.
  for (Vec3 p : {Vec3(-36, 1, 0), Vec3(-24, 1, 0)}) {
    engine::SceneObject& w = engine().createObject("Fence");
    w.transform().setPosition(p);
    w.addComponent<NavObstacle>(Vec3(1, 2, 12));
  }

  struct Case {
    const char* name;
    Vec3 to;
    NavPathStatus status;
  };
  // The island starts at x = 35 and the main ground ends at x = 25, so the target has floor under
  // it but no connection. The point at z = 200 is far from every surface, hence no path at all and
  // not a partial one.
  for (const Case& c : {Case{"island", {40, 0, 0}, NavPathStatus::Partial},
                        Case{"walled yard", {-30, 0, 0}, NavPathStatus::Partial},
                        Case{"off every floor", {0, 0, 200}, NavPathStatus::None},
                        Case{"outside the fence", {-30, 0, 10}, NavPathStatus::Complete}}) {
    NavPath path;
    // The return value is true for a complete path alone; a partial one returns false and is told
    // apart from none by its status.
    EXPECT_EQ(mesh().calculatePath({5, 0, 5}, c.to, path), c.status == NavPathStatus::Complete)
        << c.name;
    EXPECT_EQ(path.status, c.status) << c.name;
    if (c.status == NavPathStatus::None) {
      EXPECT_TRUE(path.corners.empty()) << c.name;
    }
  }
}

TEST_F(NavMeshTest, RebuildsWhenSurfacesOrObstaclesChange) {
  addGround(engine(), 0, 0, 40, 40);
  engine::SceneObject& wall = engine().createObject("Wall");
  wall.transform().setPosition({0, 1, 0});
  // The wall spans z -15 to 15 on a floor that reaches 20 on either side, so there is a way round
  // it.
  wall.addComponent<NavObstacle>(Vec3(1, 2, 30));
  NavPath path;
  ASSERT_TRUE(mesh().calculatePath({-10, 0, 0}, {10, 0, 0}, path));
  EXPECT_GT(path.corners.size(), 2u);
  const uint64_t built = mesh().generation();
  EXPECT_FALSE(mesh().dirty());

  wall.setActive(false);
  EXPECT_TRUE(mesh().dirty());
  ASSERT_TRUE(mesh().calculatePath({-10, 0, 0}, {10, 0, 0}, path));
  EXPECT_EQ(path.corners.size(), 2u);  // straight across now
  EXPECT_NEAR(path.length(), 20, 0.5f);
  // One change leads to one rebuild, made by the query and not by setActive itself.
  EXPECT_EQ(mesh().generation(), built + 1);

  // The same mesh answers again without a rebuild.
  ASSERT_TRUE(mesh().calculatePath({-10, 0, 0}, {10, 0, 0}, path));
  EXPECT_EQ(mesh().generation(), built + 1);

  // A destroyed ground leaves nothing to walk on.
  engine::SceneObject* ground = engine().findAnyByName("Ground");
  ground->destroy();
  // The frame lets the destruction take effect before the mesh is asked again.
  frame();
  EXPECT_FALSE(mesh().calculatePath({-10, 0, 0}, {10, 0, 0}, path));
  EXPECT_EQ(path.status, NavPathStatus::None);
  EXPECT_EQ(mesh().polygonCount(), 0);
}

TEST_F(NavMeshTest, PathsCrossTileSeamsAndEveryBuildGivesTheSameMesh) {
  // 400 m x 60 m: about 16 x 3 tiles, built on several threads.
  addGround(engine(), 0, 0, 400, 60);
  for (int i = 0; i < 7; ++i) {
    engine::SceneObject& car = engine().createObject("Car");
    // The cars stand 50 m apart from x = -150 to 150. Those at z = -10 block z -30 to 10 and those
    // at z = 10 block -10 to 30, so each leaves 20 m free at alternating sides.
    car.transform().setPosition(
        {-150.0f + 50.0f * static_cast<float>(i), 1, (i % 2) ? 10.f : -10.f});
    car.addComponent<NavObstacle>(Vec3(4, 2, 40));
  }
  NavPath first;
  ASSERT_TRUE(mesh().calculatePath({-190, 0, 0}, {190, 0, 0}, first));
  EXPECT_GT(mesh().tileCount(), 40);
  EXPECT_GT(first.corners.size(), 8u);  // weaves between the cars
  EXPECT_GT(first.length(), 380);
  // Turning about 1 m past each car gives six legs of roughly 54.6 m between cars and two of 41.5
  // m at the ends, near 411 m in all.
  EXPECT_LT(first.length(), 420);
  for (int i = 0; i < 3; ++i) {
    mesh().markDirty();
    // Marking the mesh dirty is not enough, as unchanged tiles would come back from the cache and
    // prove nothing about the build.
    mesh().tileCache().clear();  // every tile built again, on threads
    NavPath again;
    ASSERT_TRUE(mesh().calculatePath({-190, 0, 0}, {190, 0, 0}, again));
    ASSERT_EQ(again.corners.size(), first.corners.size());
    // The corners are compared exactly, without a tolerance, so the order in which threads finish
    // must not influence the result.
    for (size_t k = 0; k < first.corners.size(); ++k)
      EXPECT_EQ(again.corners[k], first.corners[k]);
  }
}

TEST_F(NavMeshTest, NearestPointSnapsToTheFloorWithinTheSearchBox) {
  addGround(engine(), 0, 0, 20, 20);
  auto p = mesh().nearestPoint({3, 2, -4});
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->x, 3, 0.05f);
  EXPECT_NEAR(p->y, 0, 0.3f);
  EXPECT_NEAR(p->z, -4, 0.05f);
  EXPECT_FALSE(mesh().nearestPoint({3, 30, -4}).has_value());
  // The floor is 30 m below the point. It comes into reach because 40 is measured from the point
  // in each direction; as a total height it would reach just 20 m.
  mesh().setSearchExtents({4, 40, 4});
  EXPECT_TRUE(mesh().nearestPoint({3, 30, -4}).has_value());
}

TEST_F(NavMeshTest, HillRoadPathFollowsTheSlope) {
  // A 60 m road climbing 10 m, built as a triangle mesh, between two flat yards.
  const std::vector<Vec3> v{{-3, 0, 0}, {3, 0, 0}, {3, 10, 60}, {-3, 10, 60}};
  engine().createObject("Road").addComponent<NavSurface>(v,
                                                         std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
  NavPath path;
  // Neither point lies exactly on the road, whose height is z / 6: at z = 2 it is 0.33 and at z =
  // 58 it is 9.67. Both ends are snapped to the surface first.
  ASSERT_TRUE(mesh().calculatePath({0, 0, 2}, {0, 10, 58}, path));
  EXPECT_NEAR(path.length(), std::sqrt(56.0f * 56 + (56.0f / 6) * (56.0f / 6)), 1.0f);
  EXPECT_NEAR(path.corners.back().y, 58.0f / 6, 0.4f);

  // Steeper than the agent's limit (45 degrees): no floor at all.
  const std::vector<Vec3> steep{{97, 0, 0}, {103, 0, 0}, {103, 50, 40}, {97, 50, 40}};
  // It rises 50 m over 40 m, an angle of about 51 degrees.
  engine().createObject("Cliff").addComponent<NavSurface>(steep,
                                                          std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
  mesh().markDirty();
  EXPECT_FALSE(mesh().nearestPoint({100, 25, 20}).has_value());
  // The road stays walkable next to the cliff: at z = 30 its height is 30 / 6 = 5.
  EXPECT_TRUE(mesh().nearestPoint({0, 5, 30}).has_value());
}

TEST_F(NavMeshTest, GeometryOnABrokenTransformIsLeftOut) {
  addGround(engine(), 0, 0, 20, 20);
  engine::SceneObject& broken = engine().createObject("Broken");
  // A position that is not a number would spread into any bounds computed from it, so both the
  // surface and the obstacle have to be skipped while the sound ground still gets its mesh.
  broken.transform().setPosition({std::nanf(""), 0, 0});
  broken.addComponent<NavSurface>(Vec3(10, 1, 10));
  broken.addComponent<NavObstacle>(Vec3(10, 1, 10));
  NavPath path;
  EXPECT_TRUE(mesh().calculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_LT(mesh().tileCount(), 5);
}

TEST_F(NavMeshTest, ALevelTooBigForTheTileSizeFailsTheBuild) {
  // At roughly 25 m a tile, a side of 100 km means about 4000 x 4000 tiles, or 16 million.
  addGround(engine(), 0, 0, 100000, 100000);
  NavPath path;
  EXPECT_FALSE(mesh().calculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_TRUE(log().contains(
      "Navigation mesh build failed: the level needs too many tiles; use a larger tile size"));
}

TEST_F(NavMeshTest, BadSettingsFailTheBuildWithAWarning) {
  addGround(engine(), 0, 0, 20, 20);
  engine::NavBuildSettings s;
  // A cell size of zero cannot divide the floor into a grid, so the build has to refuse it and
  // report a failed query with a warning.
  s.cellSize = 0;
  mesh().setSettings(s);
  NavPath path;
  EXPECT_FALSE(mesh().calculatePath({-5, 0, 0}, {5, 0, 0}, path));
  EXPECT_TRUE(log().mentions("Navigation mesh build failed: bad settings"));
}

}  // namespace
