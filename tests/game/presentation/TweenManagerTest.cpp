/*
 * Checks a panel component that moves, turns, scales, fades, fills and shakes its element
 * according to flags. Each test takes an inactive element from the fixture, sets flags and end
 * values, and activates it, which starts the selected tweens. Results are read from the rectangle,
 * transform and images after stepping time, or from the tween service's count per target.
 */
#include <gtest/gtest.h>

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/presentation/TweenManager.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::Vec2;
using engine::Vec3;
using game::TweenManager;

class TweenManagerTest : public testing_support::EngineTest {
 protected:
  // An inactive element with a rectangle and an image; the test configures it, then shows it.
  TweenManager& element() {
    engine::SceneObject& o = engine().createObject("panel");
    o.setActive(false);
    o.addComponent<engine::RectTransform>();
    // Refers to the image of the element made last; a further call replaces it.
    image = &o.addComponent<engine::Image>();
    TweenManager& tm = o.addComponent<TweenManager>();
    // One second, so a run of 0.5 is half way in the tests below.
    tm.duration = 1;
    return tm;
  }
  engine::ObjectHandle star(const char* name) {
    engine::SceneObject& s = engine().createObject(name);
    s.setActive(false);
    return s;
  }
  engine::Tweens& tweens() { return engine().service<engine::Tweens>(); }
  engine::Image* image = nullptr;
};

TEST_F(TweenManagerTest, PausedPanelStillMovesTurnsScalesAndFadesButDoesNotFill) {
  TweenManager& tm = element();
  tm.isPosition = tm.isX = true;
  tm.startX = -100;
  tm.endX = 100;
  tm.isRotation = tm.isRZ = true;
  tm.startRZ = 90;
  tm.endRZ = 0;
  tm.isScale = true;  // 2 to 1, the library's own ease
  tm.isFade = true;   // 1 to 0
  tm.isImageFilled = true;
  tm.startFillValue = 0;
  tm.EndFillValue = 1;
  // Given before activation, so that the axis left unselected has a value of its own to keep.
  tm.object().getComponent<engine::RectTransform>()->anchoredPosition = {0, 40};

  engine().clock().setTimeScale(0);
  tm.object().setActive(true);
  auto& rect = *tm.rect;
  EXPECT_EQ(rect.anchoredPosition, Vec2(-100, 40)) << "set to the start at once";
  EXPECT_NEAR(tm.transform().localEulerAngles().z, 90, 1e-3);
  EXPECT_EQ(tm.transform().localScale(), Vec3(2, 2, 2));

  // Half way, x from -100 to 100 is at 0, the turn from 90 to 0 is at 45 and the fade from 1 to 0
  // is at 0.5. Only the scale follows a curved ease, so its expected value is 2 minus the eased
  // progress.
  runFor(0.5, 0.125f);
  EXPECT_NEAR(rect.anchoredPosition.x, 0, 1e-3);
  EXPECT_EQ(rect.anchoredPosition.y, 40) << "y not selected: kept";
  EXPECT_NEAR(tm.transform().localEulerAngles().z, 45, 1e-2);
  EXPECT_NEAR(tm.transform().localScale().x, 2 - engine::evaluate(engine::kDefaultEase, 0.5f),
              1e-4);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4);
  EXPECT_EQ(image->fillAmount(), 0.0f) << "the fill runs on game time";

  engine().clock().setTimeScale(1);
  // The fill begins to advance only now, so half of its second gives 0.5, while the move has had
  // its full second of real time and rests at 100.
  runFor(0.5, 0.125f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 1e-4);
  EXPECT_EQ(rect.anchoredPosition, Vec2(100, 40));
}

TEST_F(TweenManagerTest, StarActivationRule) {
  // The flags of one panel and the star expected right after activation and again once the scale
  // and the shake are over.
  struct Case {
    const char* what;
    bool isScale, isScaleLoop, isShake;
    bool one, two, three;
    int atOnce, afterScale;  // which star is active (1-3), 0 for none
  };
  const Case cases[] = {
      {"scale-in reveals the first flagged star when done", true, false, false, true, true, false,
       0, 1},
      {"a scale loop never reveals", true, true, false, true, false, false, 0, 0},
      {"shake reveals at once, only the first flagged", false, false, true, false, true, true, 2,
       2},
      {"third alone", false, false, true, false, false, true, 3, 3},
      {"no flag, nothing", true, false, true, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    TweenManager& tm = element();
    tm.isScale = c.isScale;
    tm.isScaleLoop = c.isScaleLoop;
    tm.isShake = c.isShake;
    tm.strength = 10;
    tm.shakeDuration = 0.5f;
    tm.staroneparticle = star("one");
    tm.startwoparticle = star("two");
    tm.starthreeparticle = star("three");
    tm.isStaroneparticle = c.one;
    tm.isStartwoparticle = c.two;
    tm.isStarthreeparticle = c.three;
    // Gives the number of the active star. Should two be active, the later one would hide the
    // earlier in the result, so the count is checked as well.
    auto active = [&] {
      int which = 0, count = 0;
      const engine::ObjectHandle* stars[] = {&tm.staroneparticle, &tm.startwoparticle,
                                             &tm.starthreeparticle};
      for (int i = 0; i < 3; ++i)
        if ((*stars[i])->activeSelf()) {
          which = i + 1;
          ++count;
        }
      EXPECT_LE(count, 1) << c.what;
      return which;
    };
    tm.object().setActive(true);
    EXPECT_EQ(active(), c.atOnce) << c.what;
    // Longer than the one-second scale and the half-second shake, so a reveal tied to the end of
    // either has happened.
    runFor(1.5, 0.125f);
    EXPECT_EQ(active(), c.afterScale) << c.what;
  }
}

TEST_F(TweenManagerTest, ReactivationReplacesTheElementsTweensInsteadOfStacking) {
  TweenManager& tm = element();
  tm.isPosition = tm.isY = true;
  tm.endY = 50;
  tm.isLoopable = true;
  tm.isScale = tm.isScaleLoop = true;
  tm.isRotation = tm.isRY = true;
  tm.endRY = 90;
  tm.isFade = tm.isLoop = true;
  tm.endFadeVal = 0.2f;
  // Each round is hidden after a quarter of a second, with its tweens unfinished. They still count
  // while the panel is hidden, so without replacement three rounds would leave nine on the
  // transform instead of three.
  for (int i = 0; i < 3; ++i) {
    tm.object().setActive(true);
    runFor(0.25, 0.125f);
    tm.object().setActive(false);
  }
  EXPECT_EQ(tweens().countFor(&tm.transform()), 3u) << "one move, one turn, one scale";
  EXPECT_EQ(tweens().countFor(image), 1u) << "a looping fade is replaced, not stacked";
}

TEST_F(TweenManagerTest, ChildFadeReachesImagesAndTextsBelow) {
  TweenManager& tm = element();
  tm.isFade = tm.isChild = tm.isLoop = true;
  tm.fadeDaly = 5;  // only the element's own image waits
  // Added before the panel is activated, so that the child is already there when the fades are
  // started.
  engine::SceneObject& child = engine().createObject("child", &tm.object());
  auto& childImage = child.addComponent<engine::Image>();
  auto& label = child.addComponent<engine::Text>();
  tm.ease = Ease::Linear;
  tm.object().setActive(true);
  EXPECT_EQ(label.alpha(), 1.0f);
  // The child image goes from 1 to 0 in the first second and is back at 0.5 after another half.
  // Had the delay of 5 applied to it, it would still be at 1.
  runFor(1.5, 0.125f);
  EXPECT_NEAR(childImage.alpha(), 0.5f, 1e-4) << "looping back and forth, half way back";
  EXPECT_EQ(label.alpha(), 0.0f) << "texts fade once";
}

}  // namespace
