/*
 * Checks how scaled game time and unscaled real time drive sequences, named calls, physics steps,
 * delayed destruction and posted events. Callbacks add to counters in the test body, captured by
 * reference, and the tests step frames of chosen length before reading them. Time scale is set on
 * the engine's clock between runs, so one test can compare the same work paused, normal and sped
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/EngineFixture.h"

using engine::TimeKind;

namespace {

class TickHost : public engine::Component {};

// Never returns by itself, so it lasts as long as its host lets it; the count is the number of
// half seconds completed on the chosen clock.
engine::Sequence tick(int& count, TimeKind kind) {
  for (;;) {
    co_await (kind == TimeKind::Game ? engine::waitSeconds(0.5) : engine::waitRealSeconds(0.5));
    ++count;
  }
}

class Time : public testing_support::EngineTest {};

TEST_F(Time, AtScaleZeroGameTimeWorkStandsStillWhileRealTimeWorkRunsOn) {
  TickHost& h = engine().createObject("h").addComponent<TickHost>();
  int gameSeq = 0, realSeq = 0, gameLater = 0, realLater = 0, gameRepeat = 0, realRepeat = 0;
  h.startSequence(tick(gameSeq, TimeKind::Game));
  h.startSequence(tick(realSeq, TimeKind::Real));
  h.callLater("g", 1.0, [&] { ++gameLater; });
  h.callLater(
      "r", 1.0, [&] { ++realLater; }, TimeKind::Real);
  h.callRepeating("gr", 0.5, 0.5, [&] { ++gameRepeat; });
  h.callRepeating(
      "rr", 0.5, 0.5, [&] { ++realRepeat; }, TimeKind::Real);

  engine().clock().setTimeScale(0);
  // 0.125 is exact in binary, so the frame times add up to 2.0 without rounding error and the real
  // half-second work fires exactly four times.
  runFor(2.0, 0.125f);
  EXPECT_EQ(engine().clock().gameTime(), 0.0);
  EXPECT_EQ(gameSeq, 0);
  EXPECT_EQ(gameLater, 0);
  EXPECT_EQ(gameRepeat, 0);
  EXPECT_EQ(realSeq, 4);
  EXPECT_EQ(realLater, 1);
  EXPECT_EQ(realRepeat, 4);

  engine().clock().setTimeScale(1);
  // The paused work resumes with its full wait still ahead: about one second gives two half-second
  // ticks and the single 1.0 s call.
  runFor(1.01, 0.125f);
  EXPECT_EQ(gameSeq, 2);
  EXPECT_EQ(gameLater, 1);
  EXPECT_EQ(gameRepeat, 2);
}

TEST_F(Time, TimeScaleSpeedsGameTimeAndLongFramesAreClamped) {
  engine().clock().setTimeScale(2);
  frame(0.1f);
  // 0.1 s at scale 2 is 0.2 s of game time, while the real delta ignores the scale.
  EXPECT_NEAR(engine().clock().deltaTime(), 0.2, 1e-6);
  EXPECT_NEAR(engine().clock().realDeltaTime(), 0.1, 1e-6);
  engine().clock().setTimeScale(1);
  frame(5.0f);  // a stall
  EXPECT_NEAR(engine().clock().deltaTime(), engine::GameClock::kMaxDelta, 1e-6);
  // Only the game delta is clamped; real time takes the whole stall, 0.1 + 5.0 = 5.1.
  EXPECT_NEAR(engine().clock().realTime(), 5.1, 1e-6);
}

// However fast game time is asked to run, a frame runs a bounded number of fixed steps and game
// time moves only by the steps that ran, so a huge scale never owes millions of steps.
TEST_F(Time, AFrameRunsAtMostItsFixedStepsAndGameTimeKeepsPaceWithThem) {
  struct Counter : engine::Component {
    int steps = 0;
    void physicsStep() override { ++steps; }
  };
  auto& counter = engine().createObject("c").addComponent<Counter>();
  frame();  // its start
  using engine::GameClock;
  // Both baselines are taken once, outside the loops, so time owed but not stepped would pile up
  // over all six frames and break the bound below.
  const double game0 = engine().clock().gameTime();
  const int steps0 = counter.steps;
  for (const float scale : {1e6f, std::numeric_limits<float>::infinity()}) {
    engine().clock().setTimeScale(scale);
    // Infinity is clamped to the same maximum as a merely huge scale.
    EXPECT_EQ(engine().clock().timeScale(), GameClock::kMaxTimeScale);
    for (int i = 0; i < 3; ++i) {
      const int before = counter.steps;
      frame(1.0f);
      EXPECT_EQ(counter.steps - before, GameClock::kMaxFixedSteps);
      // What is left over is less than a step, as in any frame.
      const double unstepped = engine().clock().gameTime() - game0 -
                               (counter.steps - steps0) * double{GameClock::kFixedDelta};
      EXPECT_LT(std::abs(unstepped), GameClock::kFixedDelta);
    }
  }
  engine().clock().setTimeScale(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(engine().clock().timeScale(), 0) << "not a number pauses";
  engine().clock().setTimeScale(2);
  const int before = counter.steps;
  frame(0.1f);
  // 0.1 s at scale 2 owes 0.2 s of game time, which ten fixed steps cover; nothing remains from
  // the capped frames to add more.
  EXPECT_EQ(counter.steps - before, 10) << "an ordinary frame runs all it owes";
}

TEST_F(Time, DelayedCallsCancelByNameByOwnerAndWithTheirOwner) {
  TickHost& h = engine().createObject("h").addComponent<TickHost>();
  int a = 0, b = 0;
  h.callLater("a", 0.1, [&] { ++a; });
  h.callLater("b", 0.1, [&] { ++b; });
  EXPECT_TRUE(h.isCalling("a"));
  // Cancelling goes by name, so "b", due at the same moment, still fires.
  h.cancelCalls("a");
  EXPECT_FALSE(h.isCalling("a"));
  runFor(0.2);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);

  h.callRepeating("r", 0, 0.1, [&] { ++a; });
  h.object().setActive(false);  // calls outlive deactivation
  runFor(0.25);
  // With no delay and a 0.1 s period about three calls fit into 0.25 s; asking for two leaves room
  // for where the frames fall.
  EXPECT_GE(a, 2);
  h.object().destroy();
  frame();
  // Taken after the frame that carries out the destruction, so any later increase would come from
  // a call that outlived its owner.
  const int before = a;
  runFor(0.5);
  EXPECT_EQ(a, before);
  EXPECT_EQ(engine().timers().count(), 0u);
}

TEST_F(Time, DelayedDestructionHappensAfterTheDelay) {
  auto& o = engine().createObject("o");
  // The handle does not keep the object alive; it turns false once the object is gone, which a
  // plain reference could not show.
  engine::ObjectHandle h(o);
  engine().destroyAfter(o, 1.0);
  runFor(0.9);
  EXPECT_TRUE(h);
  runFor(0.2);
  EXPECT_FALSE(h);
}

TEST_F(Time, PlatformEventsRunAtTheStartOfTheNextFrame) {
  std::vector<int> order;
  engine().platformEvents().post([&] { order.push_back(1); });
  // Posting only queues the callback; it does not run inside post.
  EXPECT_TRUE(order.empty());
  frame();
  EXPECT_EQ(order, std::vector<int>{1});
}

}  // namespace
