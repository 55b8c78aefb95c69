/*
 * Runs tweens frame by frame through a test engine and checks the value they leave on their
 * targets after a known time. Most tests share a linear slide of x from 0 to 1 over one second, so
 * a slide from 0 with no delay should stand at its elapsed seconds. A tween registers with the
 * engine's tween service when it is made and moves when a frame runs, so the tests make tweens,
 * run frames, then read the target. That same service is asked to count, kill, pause or restart
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::TimeKind;
using engine::Vec3;

class Tweening : public testing_support::EngineTest {
 protected:
  engine::Tweens& tweens() { return engine().service<engine::Tweens>(); }
  engine::Transform& thing(const char* name = "thing") {
    return engine().createObject(name).transform();
  }
  // A linear tween of x from 0 to 1 over 1 s.
  engine::Tween& slideX(engine::Transform& t) {
    // The 0 is not set here: it is simply where a new object stands. A target moved beforehand
    // slides from its own place instead.
    return engine::tweenLocalMoveAxis(t, engine::Axis::X, 1, 1).setEase(Ease::Linear);
  }
  static float x(const engine::Transform& t) { return t.localPosition().x; }
};

// Four frames of 0.125 s at scale 0 bring the real-time slide to 0.5 and leave the other two at 0.
// Two more at scale 1 add 0.25 to all three, giving 0.75 for the first and 0.25 for the others.
TEST_F(Tweening, RealTimeTweenRunsAtScaleZeroWhileGameTimeTweenAndFillStandStill) {
  engine::Transform& real = thing("real");
  engine::Transform& game = thing("game");
  auto& image = engine().createObject("bar").addComponent<engine::Image>();
  // Emptied before the tween is made, so the fill has the whole way from 0 to 1 to go.
  image.setFillAmount(0);
  slideX(real).setTimeKind(TimeKind::Real);
  slideX(game);
  engine::tweenFill(image, 1, 1).setEase(Ease::Linear);

  engine().clock().setTimeScale(0);
  runFor(0.5, 0.125f);
  EXPECT_NEAR(x(real), 0.5f, 1e-4);
  EXPECT_EQ(x(game), 0.0f);
  EXPECT_EQ(image.fillAmount(), 0.0f);

  engine().clock().setTimeScale(1);
  runFor(0.25, 0.125f);
  EXPECT_NEAR(x(real), 0.75f, 1e-4);
  EXPECT_NEAR(x(game), 0.25f, 1e-4);
  EXPECT_NEAR(image.fillAmount(), 0.25f, 1e-4);
}

// The loop types differ at the end of a cycle. Restart already shows the next cycle's 0 there,
// except after the last, where it rests at 1. BackAndForth turns round, so an even number of loops
// ends at 0. Incremental starts each cycle where the last one ended and reaches 4 after four.
TEST_F(Tweening, LoopsOverSeveralCycles) {
  struct Case {
    LoopType type;
    std::vector<float> expected;  // x after each quarter second, four loops
  };
  const Case cases[] = {
      {LoopType::Restart,
       {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f,
        1}},
      {LoopType::BackAndForth,
       {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f,
        0}},
      {LoopType::Incremental,
       {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3, 3.25f, 3.5f, 3.75f,
        4}},
  };
  for (const Case& c : cases) {
    // A new object for each case starts again from x = 0, and countFor then sees this case's tween
    // alone.
    engine::Transform& t = thing();
    int completions = 0;
    slideX(t).setLoops(4, c.type).onComplete([&] { ++completions; });
    for (size_t i = 0; i < c.expected.size(); ++i) {
      // Step i ends at (i + 1) quarter seconds, so i = 3, 7, 11 and 15 fall exactly on the ends of
      // the cycles.
      frame(0.25f);
      EXPECT_NEAR(x(t), c.expected[i], 1e-4)
          << "loop type " << static_cast<int>(c.type) << ", step " << i;
    }
    EXPECT_EQ(completions, 1);
    frames(4, 0.25f);
    EXPECT_EQ(completions, 1) << "a finished tween stays finished";
    EXPECT_EQ(tweens().countFor(&t), 0u);
  }
}

TEST_F(Tweening, ForeverLoopsNeverComplete) {
  engine::Transform& t = thing();
  bool completed = false;
  slideX(t).setLoops(-1, LoopType::BackAndForth).onComplete([&] { completed = true; });
  // 402 frames make 100 whole loops and a half. After an even number of loops x is back at 0 and
  // going forward, so half a loop later it is 0.5.
  runFor(100.5, 0.25f);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(x(t), 0.5f, 1e-3);
  EXPECT_EQ(tweens().count(), 1u);
}

// The start value is read when the delay is over, not when the tween is made. Read at the making
// it would be 0, and the last check would find 0.25 instead of 0.5 + 0.25 * 0.5 = 0.625.
TEST_F(Tweening, DelayWaitsThenStartsFromTheValueFoundThen) {
  engine::Transform& t = thing();
  engine::Tween& tween = slideX(t).setDelay(0.5);
  frame(0.25f);
  t.setLocalPosition({0.5f, 0, 0});  // moved by something else during the delay
  frame(0.25f);
  // Two quarter-second frames use up the delay exactly, with nothing left over to count as
  // progress.
  EXPECT_EQ(tween.elapsed(), 0.0);
  frame(0.25f);
  EXPECT_NEAR(x(t), 0.625f, 1e-4) << "a quarter of the way from 0.5 to 1";
}

// The frame in which a step makes the tween puts the target at its start and adds no time. The
// next frame gives 0.2 + 0.25 * 0.8 = 0.4, a value the first frame would already show if its own
// time counted.
TEST_F(Tweening, MadeDuringAFrameItShowsItsStartThenCountsFromTheNextFrame) {
  engine::Transform& t = thing();
  struct Starter : engine::Component {
    engine::Transform* target = nullptr;
    void step() override {
      if (target == nullptr) return;
      engine::tweenLocalMoveAxis(*target, engine::Axis::X, 1, 1).from(0.2f).setEase(Ease::Linear);
      // Clearing the target makes this a single start. Otherwise the next frame's step would make
      // a second tween from 0.2.
      target = nullptr;
    }
  };
  engine().createObject("starter").addComponent<Starter>().target = &t;
  frame(0.25f);  // the tween is made in this frame's step
  EXPECT_NEAR(x(t), 0.2f, 1e-4);
  frame(0.25f);
  EXPECT_NEAR(x(t), 0.4f, 1e-4);
}

TEST_F(Tweening, KillingByTargetLeavesOtherTargetsAlone) {
  engine::Transform& a = thing("a");
  engine::Transform& b = thing("b");
  int completions = 0;
  slideX(a).onComplete([&] { ++completions; });
  engine::tweenScale(a, 2, 1);
  slideX(b).onComplete([&] { ++completions; });
  frames(2, 0.25f);

  // Two tweens have this target, the slide and the scale, and both are counted.
  EXPECT_EQ(tweens().kill(&a), 2u);
  runFor(1, 0.25f);
  EXPECT_NEAR(x(a), 0.5f, 1e-4) << "stopped where it was";
  EXPECT_NEAR(x(b), 1.0f, 1e-4);
  EXPECT_EQ(completions, 1) << "a killed tween does not complete";

  slideX(a).onComplete([&] { ++completions; });
  // With true the tween jumps to its end value and runs its callback within the call, with no
  // frame needed.
  EXPECT_EQ(tweens().kill(&a, true), 1u);
  EXPECT_EQ(x(a), 1.0f) << "killed to its end";
  EXPECT_EQ(completions, 2);

  // Back to 0, since the next slide takes its start from where the target stands.
  a.setLocalPosition({0, 0, 0});
  slideX(a).setLoops(-1, LoopType::BackAndForth).onComplete([&] { ++completions; });
  // The first loop ends at 1 and a quarter of the way back is 0.75. Finishing this returning loop
  // leads to 0, not to 1.
  runFor(1.25, 0.25f);  // a quarter into the second loop, coming back
  tweens().kill(&a, true);
  EXPECT_EQ(x(a), 0.0f) << "a loop for ever ends with the loop under way";
  EXPECT_EQ(completions, 3);
}

// The four tweens are in different states: two running, one waiting out a delay on real time and
// one paused. All must go with their target, including those that are not advancing.
TEST_F(Tweening, TweenOfADestroyedTargetEndsSilently) {
  engine::SceneObject& doomed = engine().createObject("doomed");
  auto& image = doomed.addComponent<engine::Image>();
  bool completed = false;
  slideX(doomed.transform()).onComplete([&] { completed = true; });
  engine::tweenAlpha(image, 0, 1).onComplete([&] { completed = true; });
  engine::tweenFill(image, 0, 1).setTimeKind(TimeKind::Real).setDelay(0.5);
  engine::tweenColor(image, {0, 0, 0, 1}, 1).pause();
  frame(0.25f);
  EXPECT_EQ(tweens().count(), 4u);
  doomed.destroy();
  frame(0.25f);  // destroyed at the end of this frame
  runFor(2, 0.25f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Tweening, DelayedCallsOnGameOrRealTime) {
  std::vector<std::string> calls;
  tweens().delayedCall(0.5, [&] { calls.push_back("game"); });
  tweens().delayedCall(
      0.5, [&] { calls.push_back("real"); }, TimeKind::Real);
  engine().clock().setTimeScale(0);
  runFor(1, 0.25f);
  EXPECT_EQ(calls, std::vector<std::string>{"real"});
  engine().clock().setTimeScale(1);
  runFor(1, 0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Tweening, DelayedCallTiedToAnOwnerEndsWithIt) {
  engine::SceneObject& owner = engine().createObject("owner");
  bool called = false;
  // setTarget ties the call to the owner, which is destroyed well before the half second is up.
  tweens().delayedCall(0.5, [&] { called = true; }).setTarget(owner);
  owner.destroy();
  runFor(1, 0.25f);
  EXPECT_FALSE(called);
}

TEST_F(Tweening, RestartAllRewindsDelaysIncludedAndPauseAllHolds) {
  engine::Transform& a = thing("a");
  engine::Transform& b = thing("b");
  slideX(a);
  slideX(b).setDelay(0.5).setTimeKind(TimeKind::Real);
  runFor(1, 0.25f);
  EXPECT_NEAR(x(a), 1.0f, 1e-4);  // done and gone
  EXPECT_NEAR(x(b), 0.5f, 1e-4);

  // The slide of b has used its 0.5 s delay and half its way. The restart puts x back without
  // waiting for a frame, and the delay has to be waited out again.
  tweens().restartAll();
  EXPECT_EQ(x(b), 0.0f) << "back at its start at once";
  tweens().pauseAll();
  runFor(1, 0.25f);
  EXPECT_EQ(x(b), 0.0f);
  tweens().playAll();
  frame(0.25f);
  EXPECT_EQ(x(b), 0.0f) << "the delay runs again";
  // The first 0.25 s finish the delay and the other 0.25 s move x to 0.25.
  runFor(0.5, 0.25f);
  EXPECT_NEAR(x(b), 0.25f, 1e-4);
}

// The order within a frame is step, delayed calls, tweens, lateStep. In the second frame x goes
// from 0.25 to 0.5, so whatever runs before the tweens reads 0.25 and lateStep reads 0.5.
TEST_F(Tweening, AdvancesAfterDelayedCallsAndBeforeLateStep) {
  engine::Transform& t = thing();
  struct Watcher : engine::Component {
    engine::Transform* target = nullptr;
    // -1 lies outside the slide's range, so a hook that never ran cannot pass for one that read 0.
    float seenInStep = -1, seenInLateStep = -1;
    void step() override { seenInStep = target->localPosition().x; }
    void lateStep() override { seenInLateStep = target->localPosition().x; }
  };
  auto& w = engine().createObject("watcher").addComponent<Watcher>();
  // Must be set before the first frame, because both hooks use the pointer without testing it.
  w.target = &t;
  float seenByCall = -1;
  // Due at 0.3 s, the call falls in the second frame, the same one whose step and lateStep values
  // are checked.
  w.callLater("peek", 0.3, [&] { seenByCall = x(t); });
  slideX(t);
  frames(2, 0.25f);
  EXPECT_NEAR(w.seenInStep, 0.25f, 1e-4) << "step sees the last frame's value";
  EXPECT_NEAR(seenByCall, 0.25f, 1e-4) << "a delayed call runs before the tweens advance";
  EXPECT_NEAR(w.seenInLateStep, 0.5f, 1e-4);
}

TEST_F(Tweening, ZeroDurationFinishesOnTheFirstAdvance) {
  engine::Transform& t = thing();
  bool done = false;
  engine::tweenScale(t, 3, 0).onComplete([&] { done = true; });
  frame();
  EXPECT_TRUE(done);
  EXPECT_EQ(t.localScale(), Vec3(3, 3, 3));
}

}  // namespace
