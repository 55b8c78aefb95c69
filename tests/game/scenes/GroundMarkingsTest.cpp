#include <gtest/gtest.h>

#include <string>

#include "engine/core/Visual.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/ShippedGameplay.h"

namespace {

using engine::Vec3;

// Markings painted on the ground (a stop's bay, a station's, a drop zone) lie a little above the
// surface under them: sharing its plane, the two flicker through each other as the view moves.
class GroundMarkings : public gameplay_test::GameplayTest,
                       public testing::WithParamInterface<int> {};

TEST_P(GroundMarkings, LieAboveTheSurfaceUnderThem) {
  choose(GetParam(), 0);
  build();
  startLevel();
  // Every stop of the level shown, as its leg would.
  for (const auto& leg : level().innerLevel)
    if (leg.parking) leg.parking->setActive(true);
  frame();
  auto& world = engine().service<engine::PhysicsWorld>();
  int checked = 0;
  for (const engine::Visual* v : engine().findObjectsOfType<engine::Visual>()) {
    if (v->shape != engine::Visual::Shape::Plane || !v->activeAndEnabled()) continue;
    const Vec3 at = v->transform().transformPoint(v->offset);
    const auto below = world.raycast(at + Vec3{0, 0.5f, 0}, {0, -1, 0}, 2);
    if (!below) continue;  // over nothing solid (the garage floor stands alone)
    // A solid surface's own picture (the ground's tiles) is no paint on another surface.
    if (v->object().getComponent<engine::Collider>() != nullptr) continue;
    ++checked;
    EXPECT_GE(at.y - below->point.y, 0.01f)
        << v->object().name() << " under " << v->object().parent()->name() << " on "
        << below->object->name();
  }
  EXPECT_GT(checked, 0);
}

// The city and the hill road.
INSTANTIATE_TEST_SUITE_P(Environments, GroundMarkings, testing::Values(4, 0));

}  // namespace
