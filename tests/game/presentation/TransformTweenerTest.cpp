/*
 * Checks timed changes of scale, position and rotation, and how stopping one component affects the
 * others. The helper fills in the type, both end values and a duration of one second while the
 * object is inactive, then activates it, which starts the tween. The tests step time and read the
 * transform.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "game/presentation/TransformTweener.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec3;
using game::TransformTweener;
using game::TweenType;

class TransformTweenerTest : public testing_support::EngineTest {
 protected:
  TransformTweener& tweener(TweenType type, Vec3 start, Vec3 end) {
    engine::SceneObject& o = engine().createObject("o");
    o.setActive(false);
    auto& t = o.addComponent<TransformTweener>();
    t.tweenType = type;
    t.startVector = start;
    t.endVector = end;
    t.duration = 1;
    o.setActive(true);
    return t;
  }
};

TEST_F(TransformTweenerTest, EachTypeRunsOnRealTime) {
  // With game time standing still, movement seen below can only come from real time.
  engine().clock().setTimeScale(0);
  auto& scale = tweener(TweenType::Scale, {1, 1, 1}, {3, 3, 3});
  auto& move = tweener(TweenType::Position, {0, 0, 0}, {0, 10, 0});
  // From 350 to 10 the short way is 20 degrees, so half way lies at 0; the long way would pass 180
  // instead.
  auto& turn = tweener(TweenType::Rotation, {0, 350, 0}, {0, 10, 0});
  runFor(0.5, 0.125f);
  EXPECT_GT(scale.transform().localScale().x, 2.0f) << "the default ease is ahead of linear";
  EXPECT_NEAR(move.transform().localPosition().y, 5, 1e-3);
  EXPECT_NEAR(turn.transform().localEulerAngles().y, 0, 1e-2) << "the short way, across 0";
}

TEST_F(TransformTweenerTest, StopRewindsEveryTweenAndHoldsThem) {
  auto& a = tweener(TweenType::Position, {0, 0, 0}, {10, 0, 0});
  a.delay = 0;
  auto& b = tweener(TweenType::Position, {0, 0, 0}, {0, 0, 10});
  runFor(0.5, 0.125f);
  // Called on one component only, yet the other object's tween is rewound too, and the further
  // second below shows that it stays at its start.
  a.Stop();
  EXPECT_EQ(a.transform().localPosition(), Vec3(0, 0, 0));
  EXPECT_EQ(b.transform().localPosition(), Vec3(0, 0, 0));
  runFor(1, 0.125f);
  EXPECT_EQ(b.transform().localPosition(), Vec3(0, 0, 0));

  // Shown again, it replaces its own tween (killed, not stacked) and plays.
  b.object().setActive(false);
  b.object().setActive(true);
  EXPECT_EQ(engine().service<engine::Tweens>().countFor(&b.transform()), 1u);
  runFor(0.5, 0.125f);
  EXPECT_NEAR(b.transform().localPosition().z, 5, 1e-3);
}

}  // namespace
