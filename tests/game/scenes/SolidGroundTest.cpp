#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/scenes/EnvironmentScene.h"
#include "game/scenes/content/EnvironmentContent.h"
#include "game/scenes/content/HillShape.h"
#include "support/EngineFixture.h"
#include "tests/game/scenes/SceneFixture.h"

namespace {

using scene_test::content;

// A point of a shipped environment, the top of what is solid there and of what is drawn there
// (the props' footing).
struct Ground {
  const char* name;
  const char* environment;
  float x, z;
  float top;    // NAN: the height of the hill's shape there
  float drawn;  // NAN: the same as `top`
};

// The city's pavements stand 0.15 m over its roads, the hill road's verges 0.05 m under theirs;
// the ground itself is at -0.3 in both.
const Ground kGround[] = {
    {"CityPavement", "CityDayEnvironment", 7.3f, 60, 0.15f, NAN},
    // The kerb (0.3 m wide from the road's edge at 6 m) is a ramp up to the pavement's top.
    {"CityKerbHalfWayUp", "CityDayEnvironment", 6.15f, 60, 0.075f, 0.15f},
    {"CityPavementCornerAtAJunction", "CityDayEnvironment", 9, 129, 0.15f, NAN},
    // Road A-B climbs from 0 to 3 m between its junctions' edges (z 7 to 143).
    {"HillRoadEmbankmentHalfWayUp", "Hillway_Day", 10, 75, 1.5f - 0.05f, NAN},
    {"HillTop", "Hillway_Day", 225, 225, -0.3f + 20, NAN},
    {"HillSide", "Hillway_Day", 225, 190, NAN, NAN},
};

class SolidGround : public testing_support::EngineTest,
                    public ::testing::WithParamInterface<Ground> {};

// The bus's wheels and body meet kerbs, pavements, embankments and hills where they are drawn,
// on the ground's layer; the props are placed on the same heights.
TEST_P(SolidGround, ARayDownMeetsTheSurfaceTheEyeSeesAndThePropsStandOn) {
  const Ground& g = GetParam();
  const game::EnvironmentContent& env = content().environments.at(g.environment);
  const int layer = content().gameplay.groundLayer;
  game::buildEnvironment(engine(), env, layer);
  frame();
  engine::RaycastOptions ground;
  ground.layerMask = 1u << static_cast<unsigned>(layer);
  const auto hit =
      engine().service<engine::PhysicsWorld>().raycast({g.x, 100, g.z}, {0, -1, 0}, 200, ground);
  ASSERT_TRUE(hit.has_value());
  const float expected = std::isnan(g.top) ? *game::hillHeight(env.hills[3], g.x, g.z) : g.top;
  // Bullet's ray test on a long box (an embankment of 136 m) is good to a couple of centimetres.
  EXPECT_NEAR(hit->point.y, expected, 0.03f);
  EXPECT_NEAR(game::groundHeight(env, g.x, g.z), std::isnan(g.drawn) ? expected : g.drawn, 0.01f);
  EXPECT_GT(hit->point.y, env.ground.top + 0.1f) << "the ray fell through to the ground";
}

INSTANTIATE_TEST_SUITE_P(Table, SolidGround, ::testing::ValuesIn(kGround),
                         [](const auto& p) { return std::string(p.param.name); });

// The mound is the drawn half sphere: full height over its middle, its base at the rim, nothing
// beyond its box, and every vertex of the mesh on the heights props are placed by.
TEST(HillShape, TheMoundRisesFromItsRimToItsHeightAndItsMeshIsItsSurface) {
  game::HillContent hill;
  hill.position = {10, 2, -20};
  hill.size = {40, 6, 20};
  EXPECT_NEAR(*game::hillHeight(hill, 10, -20), 8, 1e-4f);
  EXPECT_NEAR(*game::hillHeight(hill, 30, -20), 2, 1e-3f);
  EXPECT_FALSE(game::hillHeight(hill, 31, -20).has_value());
  EXPECT_FALSE(game::hillHeight(hill, 10, -9).has_value());
  const game::HillMesh mesh = game::hillMesh(hill);
  ASSERT_FALSE(mesh.indices.empty());
  for (size_t i = 0; i < mesh.vertices.size(); i += 7) {
    const engine::Vec3 v = mesh.vertices[i];
    // The rim's own vertices lie on the box's edge, where the search may round either way.
    if (const auto h = game::hillHeight(hill, hill.position.x + v.x, hill.position.z + v.z)) {
      EXPECT_NEAR(*h, hill.position.y + v.y, 1e-3f) << "vertex " << i;
    }
  }
}

}  // namespace
