/*
 * Drives AnimationController through engine frames to pin down when triggers, bools and timed
 * states take effect. Setting a parameter only records it; the rules act on it in the late step of
 * the next frame, so the tests call frame() between a change and the state they expect. Steps of
 * 0.25 s are exact in binary, which lets a 1 s state end on a precise frame.
 */
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Controller : public testing_support::EngineTest {
 protected:
  // A gift box: "open" plays the 1 s "Open" state, which is followed by "Opened".
  engine::AnimationController& giftBox() {
    auto& a = engine().createObject("giftBox").addComponent<engine::AnimationController>();
    a.addState("Open", 1.0, "Opened");
    a.setDefaultState("Closed");
    a.onTrigger("open", "Open");
    // The callback writes to the fixture's list, so tests can check both which states finished and
    // that none did so early.
    a.stateFinished.subscribe([this](const std::string& s) { finished.push_back(s); });
    // This frame has to run before the box is returned, so that tests begin with the default state
    // "Closed" already entered.
    frame(0.25f);  // starts
    return a;
  }
  std::vector<std::string> finished;
};

TEST_F(Controller, ATriggerIsConsumedByItsRuleAndTheTimedStateFinishesAfterItsDuration) {
  auto& box = giftBox();
  EXPECT_EQ(box.state(), "Closed");
  box.setTrigger("open");
  EXPECT_TRUE(box.triggerPending("open"));
  frame(0.25f);
  EXPECT_FALSE(box.triggerPending("open")) << "consumed in the late step";
  EXPECT_EQ(box.state(), "Open");
  EXPECT_EQ(box.timesTriggered("open"), 1);

  // "Open" was entered late in the previous frame with no time on it, so three frames bring it to
  // 0.75 s, short of its 1 s. The fourth reaches 1.0 and finishes it.
  frames(3, 0.25f);
  EXPECT_EQ(box.state(), "Open");
  EXPECT_THAT(finished, IsEmpty());
  frame(0.25f);
  EXPECT_THAT(finished, ElementsAre("Open"));
  EXPECT_EQ(box.state(), "Opened");
  EXPECT_DOUBLE_EQ(box.stateTime(), 0.0) << "the follow-up starts where the state ended";
}

TEST_F(Controller, ATriggerNoRuleReactsToStaysSetUntilReset) {
  auto& box = giftBox();
  box.setTrigger("shake");
  box.setTrigger("shake");
  frames(3);
  EXPECT_TRUE(box.triggerPending("shake"));
  // Both calls are counted, although the trigger is merely pending or not and a single reset
  // clears it.
  EXPECT_EQ(box.timesTriggered("shake"), 2);
  EXPECT_EQ(box.state(), "Closed");
  box.resetTrigger("shake");
  EXPECT_FALSE(box.triggerPending("shake"));
}

TEST_F(Controller, TimedStatesStandStillAtTimeScaleZero) {
  auto& box = giftBox();
  box.setTrigger("open");
  frame(0.25f);
  engine().clock().setTimeScale(0);
  runFor(5.0, 0.25f);
  EXPECT_EQ(box.state(), "Open");
  EXPECT_THAT(finished, IsEmpty());
  engine().clock().setTimeScale(1);
  // The full second is still needed here, because the 5 s spent at scale 0 added nothing to the
  // state's time.
  runFor(1.0, 0.25f);
  EXPECT_THAT(finished, ElementsAre("Open"));
}

TEST_F(Controller, BoolsAreRecordedAndTheirRulesFollowChangesSeenInTheLateStep) {
  auto& walker = engine().createObject("npc").addComponent<engine::AnimationController>();
  walker.setDefaultState("Walk");
  walker.onBool("Stop", true, "Idle");
  walker.onBool("Stop", false, "Walk");
  frame();
  EXPECT_FALSE(walker.getBool("Stop")) << "a bool never set reads false";

  walker.setBool("Stop", true);
  EXPECT_TRUE(walker.getBool("Stop"));
  frame();
  EXPECT_EQ(walker.state(), "Idle");

  // Rules compare the value seen in one late step with that of the next, so this brief false never
  // reaches the "Walk" rule.
  walker.setBool("Stop", false);
  walker.setBool("Stop", true);
  frame();
  EXPECT_EQ(walker.state(), "Idle") << "toggled back within the frame: no change";
  walker.setBool("Stop", false);
  frame();
  EXPECT_EQ(walker.state(), "Walk");
}

TEST_F(Controller, ReenablingReturnsToTheDefaultStateButKeepsTheParameters) {
  auto& box = giftBox();
  // No rule uses "lit", so it can only show whether parameters survive the box being switched off
  // and on.
  box.setBool("lit", true);
  box.setTrigger("open");
  frame(0.25f);
  box.object().setActive(false);
  // The state is checked without another frame, so the return to "Closed" has to happen during
  // reactivation or before it.
  box.object().setActive(true);
  EXPECT_EQ(box.state(), "Closed");
  EXPECT_TRUE(box.getBool("lit"));
}

}  // namespace
