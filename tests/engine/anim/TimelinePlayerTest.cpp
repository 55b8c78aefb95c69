/*
 * Runs a timeline through its playing, paused and stopped states and counts how often it reports
 * finishing. The fixture subscribes a counter before any play, so a finish that comes early, twice
 * or after a stop shows up in the count. Time advances only through the engine's frames, on either
 * the game clock or the real one.
 */
#include "engine/anim/TimelinePlayer.h"
#include "support/EngineFixture.h"

using engine::TimelineState;

namespace {

class Timeline : public testing_support::EngineTest {
 protected:
  engine::TimelinePlayer& cutscene(double duration) {
    auto& t = engine().createObject("cutscene").addComponent<engine::TimelinePlayer>();
    t.duration = duration;
    t.finished.subscribe([this] { ++finishedCount; });
    frame(0.25f);
    return t;
  }
  int finishedCount = 0;
};

TEST_F(Timeline, FinishesAfterItsDurationOnGameTimeAndStandsStillAtTimeScaleZero) {
  auto& t = cutscene(2.0);
  t.play();
  EXPECT_EQ(t.state(), TimelineState::Playing);
  frames(2, 0.25f);
  EXPECT_DOUBLE_EQ(t.time(), 0.5);

  engine().clock().setTimeScale(0);
  runFor(10.0, 0.25f);
  EXPECT_DOUBLE_EQ(t.time(), 0.5);
  EXPECT_EQ(t.state(), TimelineState::Playing);

  engine().clock().setTimeScale(1);
  // From 0.5 s this reaches 1.75 s, one frame short of the end; the next frame lands on 2.0,
  // finishes and rewinds to zero.
  runFor(1.25, 0.25f);
  EXPECT_EQ(t.state(), TimelineState::Playing);
  EXPECT_EQ(finishedCount, 0);
  frame(0.25f);
  EXPECT_EQ(t.state(), TimelineState::Stopped);
  EXPECT_DOUBLE_EQ(t.time(), 0.0);
  EXPECT_EQ(finishedCount, 1);
  frames(4, 0.25f);
  EXPECT_EQ(finishedCount, 1);
}

TEST_F(Timeline, PauseHoldsTheTimeAndStopRewindsWithoutFinishing) {
  auto& t = cutscene(1.0);
  t.play();
  frames(2, 0.25f);
  t.pause();
  EXPECT_EQ(t.state(), TimelineState::Paused);
  frames(8, 0.25f);
  EXPECT_DOUBLE_EQ(t.time(), 0.5);
  // Resumes from the held 0.5 s, so one frame gives 0.75.
  t.play();
  frames(1, 0.25f);
  t.play();  // playing already: goes on
  EXPECT_DOUBLE_EQ(t.time(), 0.75);
  t.stop();
  // Two seconds is far more than the 0.25 s left, so a late finish would be counted.
  frames(8, 0.25f);
  EXPECT_EQ(t.state(), TimelineState::Stopped);
  EXPECT_EQ(finishedCount, 0);
}

TEST_F(Timeline, OnRealTimeItRunsThroughAPauseOfTheGameClock) {
  auto& t = cutscene(1.0);
  t.timeKind = engine::TimeKind::Real;
  engine().clock().setTimeScale(0);
  t.play();
  runFor(1.0, 0.25f);
  EXPECT_EQ(finishedCount, 1);
}

TEST_F(Timeline, PlayOnEnableStartsItWhenShownAndHidingStopsIt) {
  auto& t = cutscene(1.0);
  t.playOnEnable = true;
  // Hidden first, so that the later Playing state can only come from the activation.
  t.object().setActive(false);
  t.play();
  EXPECT_EQ(t.state(), TimelineState::Stopped) << "an inactive timeline plays nothing";
  t.object().setActive(true);
  EXPECT_EQ(t.state(), TimelineState::Playing);
  frame(0.25f);
  t.object().setActive(false);
  EXPECT_EQ(t.state(), TimelineState::Stopped);
  EXPECT_EQ(finishedCount, 0);
}

}  // namespace
