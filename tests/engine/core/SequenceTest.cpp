/*
 * Starts coroutine sequences on a host component, steps the engine's time and checks when they
 * run, wait, stop and fail. The sequences append strings to the fixture's probe as they pass each
 * point, and two of them also hold a guard whose destruction is counted, so a stopped sequence can
 * be told from a suspended one. Tests then compare those records with the engine's count of live
 * sequences.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/EngineFixture.h"

using engine::Sequence;
using testing::ElementsAre;

namespace {

class Host : public engine::Component {};

// Counts how many frames of a sequence ran and whether its frame was torn down.
struct Probe {
  std::vector<std::string> steps;
  int destroyedLocals = 0;
};
// As a coroutine local it is destroyed both when the body finishes and when a suspended frame is
// torn down, so the count covers either ending.
struct Guard {
  Probe* p;
  ~Guard() { ++p->destroyedLocals; }
};

class Sequences : public testing_support::EngineTest {
 protected:
  Host& host() {
    // Created on first use and then reused, so later stop calls in a test reach the same component
    // that started the sequences.
    if (host_ == nullptr) host_ = &engine().createObject("host").addComponent<Host>();
    return *host_;
  }
  Probe probe;
  Host* host_ = nullptr;
};

Sequence waitsGame(Probe& p, double s) {
  Guard g{&p};
  p.steps.push_back("begin");
  co_await engine::waitSeconds(s);
  p.steps.push_back("end");
}

TEST_F(Sequences, RunsToTheFirstWaitAtOnceAndResumesWhenGameTimeIsUp) {
  host().startSequence(waitsGame(probe, 1.0));
  EXPECT_THAT(probe.steps, ElementsAre("begin"));
  // 0.95 s falls short of the 1.0 s wait; the further 0.1 s brings the total to 1.05 s and past
  // it.
  runFor(0.95);
  EXPECT_EQ(probe.steps.size(), 1u);
  runFor(0.1);
  EXPECT_THAT(probe.steps, ElementsAre("begin", "end"));
  EXPECT_EQ(probe.destroyedLocals, 1);
  EXPECT_EQ(engine().sequences().count(), 0u);
}

Sequence frameByFrame(Probe& p) {
  for (int i = 0; i < 3; ++i) {
    p.steps.push_back(std::to_string(engine::Engine::current().clock().frameCount()));
    co_await engine::nextFrame();
  }
}

TEST_F(Sequences, NextFrameResumesOncePerFrame) {
  // One frame runs first, so the body, which starts at once, records "1". The next two frames
  // record "2" and "3", and the third only ends the loop.
  frame();
  host().startSequence(frameByFrame(probe));
  frames(3);
  EXPECT_THAT(probe.steps, ElementsAre("1", "2", "3"));
}

// The flag is held by reference, in the coroutine and in the condition, so it must outlive the
// sequence for a later change to be seen.
Sequence untilFlag(Probe& p, const bool& flag) {
  co_await engine::waitUntil([&flag] { return flag; });
  p.steps.push_back("flag");
}

TEST_F(Sequences, WaitUntilChecksEveryFrame) {
  bool flag = false;
  host().startSequence(untilFlag(probe, flag));
  frames(5);
  EXPECT_TRUE(probe.steps.empty());
  flag = true;
  frame();
  EXPECT_THAT(probe.steps, ElementsAre("flag"));
}

Sequence inner(Probe& p) {
  p.steps.push_back("inner-begin");
  co_await engine::waitSeconds(0.5);
  p.steps.push_back("inner-end");
}
Sequence outer(Probe& p) {
  p.steps.push_back("outer-begin");
  co_await inner(p);
  p.steps.push_back("outer-after-inner");
  co_await engine::waitSeconds(0.5);
  p.steps.push_back("outer-end");
}

TEST_F(Sequences, AwaitingASequenceRunsItInside) {
  host().startSequence(outer(probe));
  EXPECT_THAT(probe.steps, ElementsAre("outer-begin", "inner-begin"));
  // Passes the inner 0.5 s wait. The outer sequence goes on in the same run but then begins its
  // own 0.5 s wait, which needs the second 0.55 s.
  runFor(0.55);
  EXPECT_THAT(probe.steps,
              ElementsAre("outer-begin", "inner-begin", "inner-end", "outer-after-inner"));
  runFor(0.55);
  EXPECT_EQ(probe.steps.back(), "outer-end");
}

TEST_F(Sequences, StopOneStopAllAndStopWithTheObject) {
  const auto first = host().startSequence(waitsGame(probe, 1));
  host().startSequence(waitsGame(probe, 1));
  host().startSequence(waitsGame(probe, 1));
  host().stopSequence(first);
  EXPECT_EQ(probe.destroyedLocals, 1) << "a stopped sequence's locals are destroyed at once";
  EXPECT_EQ(engine().sequences().count(), 2u);
  host().stopAllSequences();
  EXPECT_EQ(engine().sequences().count(), 0u);

  host().startSequence(waitsGame(probe, 1));
  host().object().setActive(false);
  EXPECT_EQ(engine().sequences().count(), 0u) << "deactivation stops them";
  host().object().setActive(true);
  // Runs well past the 1 s wait, so a sequence that came back to life on reactivation would have
  // recorded "end".
  runFor(2);
  EXPECT_EQ(std::count(probe.steps.begin(), probe.steps.end(), "end"), 0);

  host().startSequence(waitsGame(probe, 1));
  host().setEnabled(false);
  EXPECT_EQ(engine().sequences().count(), 1u) << "disabling the component alone does not";
  host().object().destroy();
  frame();
  EXPECT_EQ(engine().sequences().count(), 0u);
  // Three sequences from the first part, one ended by deactivation and one by destroying the
  // object make five, each guard counted once.
  EXPECT_EQ(probe.destroyedLocals, 5);
}

TEST_F(Sequences, StartingOnAnInactiveObjectIsRefused) {
  host().object().setActive(false);
  // A refused start returns 0 and does not run even the part before the first wait, which is why
  // no "begin" is recorded.
  EXPECT_EQ(host().startSequence(waitsGame(probe, 1)), 0u);
  EXPECT_TRUE(probe.steps.empty());
  EXPECT_TRUE(log().mentions("Sequence not started"));
}

Sequence stopsItself(Probe& p, Host& h) {
  p.steps.push_back("a");
  co_await engine::nextFrame();
  h.stopAllSequences();
  p.steps.push_back("b");  // runs on to the next wait, then ends
  co_await engine::nextFrame();
  p.steps.push_back("never");
}

TEST_F(Sequences, ASequenceStoppingItselfEndsAtItsNextWait) {
  host().startSequence(stopsItself(probe, host()));
  // The first frame records "b"; the other two leave room for "never" to show up if the sequence
  // were still resumed.
  frames(3);
  EXPECT_THAT(probe.steps, ElementsAre("a", "b"));
  EXPECT_EQ(engine().sequences().count(), 0u);
}

Sequence throws(Probe& p) {
  Guard g{&p};
  co_await engine::nextFrame();
  throw std::runtime_error("boom");
}

TEST_F(Sequences, AnErrorInsideASequenceIsLoggedAndEndsOnlyThatSequence) {
  host().startSequence(throws(probe));
  host().startSequence(waitsGame(probe, 0.1));
  runFor(0.2);
  EXPECT_TRUE(log().contains("Sequence stopped by an error: boom"));
  EXPECT_EQ(probe.steps.back(), "end");
  // One guard goes as the exception unwinds its body, the other as the second sequence ends
  // normally after 0.1 s.
  EXPECT_EQ(probe.destroyedLocals, 2);
}

}  // namespace
