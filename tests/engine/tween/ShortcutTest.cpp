/*
 * Checks the ready-made tweens for rotation, shake, punch, colour, alpha and fill against real
 * components. Each test starts its tweens, steps frames of a fixed length, and samples values
 * midway and, for those that must land exactly, after the end. Linear easing is used where a
 * midway value is compared, so half the time means half the change.
 */
#include <gtest/gtest.h>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Vec2;
using engine::Vec3;

class Shortcuts : public testing_support::EngineTest {
 protected:
  engine::Transform& thing() { return engine().createObject("t").transform(); }
  static float yaw(const engine::Transform& t) { return t.localEulerAngles().y; }
};

TEST_F(Shortcuts, RotateModes) {
  struct Case {
    RotateMode mode;
    float startYaw, endYaw, halfwayYaw;
  };
  // Halfway yaws: Shortest goes from 0 to -90, so it passes -45, which reads as 315. Beyond360
  // takes the target literally, so 270 gives 135 and 720 gives 360, which reads as 0. LocalAxisAdd
  // runs from 90 to 180 and passes 135.
  const Case cases[] = {
      {RotateMode::Shortest, 0, 270, 315},  // -90 is shorter than +270
      {RotateMode::Beyond360, 0, 720, 0},   // two whole turns: halfway is one turn
      {RotateMode::Beyond360, 0, 270, 135},
      {RotateMode::LocalAxisAdd, 90, 90, 135},  // adds 90 to the start
  };
  for (const Case& c : cases) {
    // A new object for each case, because the tween of the case before is only half played and
    // would still be turning its own object.
    engine::Transform& t = thing();
    t.setLocalEulerAngles({0, c.startYaw, 0});
    engine::tweenLocalRotate(t, {0, c.endYaw, 0}, 1, c.mode).setEase(Ease::Linear);
    frames(2, 0.25f);
    EXPECT_NEAR(yaw(t), c.halfwayYaw, 0.05) << static_cast<int>(c.mode);
  }
}

TEST_F(Shortcuts, ShakeAndPunchWanderAndComeBack) {
  engine::SceneObject& o = engine().createObject("panel");
  auto& rect = o.addComponent<engine::RectTransform>();
  rect.anchoredPosition = {10, 20};
  o.transform().setLocalScale({1, 1, 1});
  engine::shakeAnchoredPosition(rect, 1, 30);
  engine::punchScale(o.transform(), {0.5f, 0.5f, 0.5f}, 1, 5, 1);
  float farthest = 0;
  float smallest = 1, largest = 1;
  // 59 frames of 1/60 s stop just short of the one-second duration, so each sample is taken while
  // both tweens are still running.
  for (int i = 0; i < 59; ++i) {
    frame(1.0f / 60);
    farthest = std::max(farthest, glm::length(rect.anchoredPosition - Vec2{10, 20}));
    smallest = std::min(smallest, o.transform().localScale().x);
    largest = std::max(largest, o.transform().localScale().x);
    // 30 is the shake's strength, which bounds the distance from the start; the extra 0.01 allows
    // for rounding.
    EXPECT_LE(glm::length(rect.anchoredPosition - Vec2{10, 20}), 30.01f);
  }
  EXPECT_GT(farthest, 15);
  EXPECT_GT(largest, 1.3f);
  EXPECT_LT(smallest, 0.8f) << "elasticity 1 swings past the start";
  // Carries both tweens past their end. The comparisons below are exact, so the start values must
  // be restored and not merely approached.
  frames(3, 1.0f / 60);
  EXPECT_EQ(rect.anchoredPosition, Vec2(10, 20));
  EXPECT_EQ(o.transform().localScale(), Vec3(1, 1, 1));
}

TEST_F(Shortcuts, AlphaColourFillAndMaterialColour) {
  engine::SceneObject& o = engine().createObject("o");
  auto& image = o.addComponent<engine::Image>();
  auto& text = o.addComponent<engine::Text>();
  auto& group = o.addComponent<engine::OpacityGroup>();
  engine::Material material("bus");
  // Two tweens run on this image at once, alpha here and fill below, and neither may disturb the
  // other.
  engine::tweenAlpha(image, 0, 1).setEase(Ease::Linear);
  engine::tweenColor(text, {0, 0, 0, 1}, 1).setEase(Ease::Linear);
  engine::tweenAlpha(group, 0.5f, 1).setEase(Ease::Linear);
  engine::tweenFill(image, 0, 1).setEase(Ease::OutBack);  // overshoots below 0: clamped
  engine::tweenColor(material, "_Tint", {1, 0, 0, 1}, 1).setEase(Ease::Linear);
  frames(2, 0.25f);
  EXPECT_NEAR(image.alpha(), 0.5f, 1e-4);
  EXPECT_NEAR(text.color.g, 0.5f, 1e-4);
  // Halfway from 1 to 0.5.
  EXPECT_NEAR(group.alpha(), 0.75f, 1e-4);
  EXPECT_NEAR(material.color("_Tint").g, 0.5f, 1e-4);
  // At 0.75 s OutBack is beyond its target, so an unclamped fill would be negative here.
  frame(0.25f);
  EXPECT_GE(image.fillAmount(), 0.0f);
  frames(2, 0.25f);
  EXPECT_EQ(material.color("_Tint"), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(image.fillAmount(), 0.0f);
}

}  // namespace
