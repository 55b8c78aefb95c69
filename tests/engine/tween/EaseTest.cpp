/*
 * Checks the easing curves by value: the end points of the whole enum range, a few known points in
 * between, and the two curves that leave the range 0 to 1.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;

TEST(Ease, EveryCurveRunsFromZeroToOne) {
  // Walks the enum by number, so Linear and InOutBounce must stay its first and last curves with
  // no gaps between.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    const auto ease = static_cast<Ease>(e);
    EXPECT_NEAR(engine::evaluate(ease, 0), 0, 1e-5) << e;
    EXPECT_NEAR(engine::evaluate(ease, 1), 1, 1e-5) << e;
    EXPECT_NEAR(engine::evaluate(ease, 2), 1, 1e-5) << e << " (clamped)";
  }
}

TEST(Ease, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Worked by hand: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at 1/3 is sin(30
  // degrees) = 0.5.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},    {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},   {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::OutSine, 1.0f / 3, 0.5f}, {Ease::OutBounce, 1.0f, 1.0f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(engine::evaluate(c.ease, c.t), c.expected, 1e-5) << static_cast<int>(c.ease);
  EXPECT_GT(engine::evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
  EXPECT_LT(engine::evaluate(Ease::InBack, 0.2f), 0.0f) << "pulls back first";
}

}  // namespace
