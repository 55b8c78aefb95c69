/*
 * Plays tween sequences frame by frame and checks the order in which parts finish, looping,
 * killing, and a target destroyed early. Parts built by slide() write their name to a shared
 * journal on completion, and callbacks add their own entries, so the journal shows the order of
 * events. Positions sampled between frames show how far each part has got.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using engine::Axis;
using engine::Ease;

class Sequences : public testing_support::EngineTest {
 protected:
  engine::Tweens& tweens() { return engine().service<engine::Tweens>(); }
  // Moves one axis to 1 with linear easing, so from 0 the position equals the fraction of the
  // duration played. The name is captured by value because the callback runs long after this call
  // has returned.
  engine::Tween& slide(engine::Transform& t, Axis axis, float duration, std::string name) {
    return engine::tweenLocalMoveAxis(t, axis, 1, duration)
        .setEase(Ease::Linear)
        .onComplete([this, name] { journal.push_back(name); });
  }
  std::vector<std::string> journal;
};

TEST_F(Sequences, PartsCompleteInTimelineOrderAndTheSequenceLast) {
  engine::Transform& t = engine().createObject("t").transform();
  engine::TweenSequence& seq = tweens().sequence();
  // Timeline: x runs from 0 to 1 s, y from 1 to 1.5 s, and z joins y's start and runs from 1 to
  // 1.25 s. The callback sits at 1.5 s, which is also the total duration.
  seq.append(slide(t, Axis::X, 1, "x"))
      .append(slide(t, Axis::Y, 0.5f, "y"))
      .join(slide(t, Axis::Z, 0.25f, "z"))
      .appendCallback([this] { journal.push_back("callback"); });
  seq.onComplete([this] { journal.push_back("sequence"); });
  EXPECT_FLOAT_EQ(seq.duration(), 1.5f);
  EXPECT_EQ(tweens().count(), 1u) << "the parts are played by the sequence";

  frames(2, 0.25f);
  EXPECT_NEAR(t.localPosition().x, 0.5f, 1e-4);
  EXPECT_EQ(t.localPosition().y, 0.0f) << "not started yet";
  // At 1.25 s z has just finished, while y is 0.25 s into its 0.5 s, hence 0.5. That is why z is
  // journalled before y although it was added later.
  runFor(0.75, 0.125f);  // t = 1.25
  EXPECT_EQ(journal, (std::vector<std::string>{"x", "z"}));
  EXPECT_NEAR(t.localPosition().y, 0.5f, 1e-4);
  runFor(1, 0.125f);
  EXPECT_EQ(journal, (std::vector<std::string>{"x", "z", "y", "callback", "sequence"}));
  EXPECT_EQ(t.localPosition(), engine::Vec3(1, 1, 1));
  EXPECT_EQ(tweens().count(), 0u);
}

TEST_F(Sequences, LoopingSequenceReplaysItsPartsAndKillStopsThemAll) {
  engine::Transform& t = engine().createObject("t").transform();
  engine::TweenSequence& seq = tweens().sequence();
  int starts = 0;
  seq.insertCallback(0, [&] { ++starts; }).append(slide(t, Axis::X, 0.5f, "x"));
  // -1 repeats without end, so this sequence stops only through kill().
  seq.setLoops(-1);
  runFor(2.1, 0.2f);  // frames never land on a loop's end: 2.2 s, 0.2 s into the fifth loop
  EXPECT_EQ(journal.size(), 4u) << "the last part completes in every loop";
  EXPECT_EQ(starts, 5) << "the callback at 0 runs at every loop's start";
  // 0.2 s into a 0.5 s linear move is 0.4; the position started over from 0 in this loop.
  EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-3);
  seq.kill();
  // Long enough for two more loops, so a part still playing would move the object or add to the
  // journal.
  runFor(1, 0.25f);
  EXPECT_NEAR(t.localPosition().x, 0.4f, 1e-3);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Sequences, PartWithADestroyedTargetDropsOutWhileTheRestPlays) {
  engine::Transform& kept = engine().createObject("kept").transform();
  engine::SceneObject& doomed = engine().createObject("doomed");
  engine::TweenSequence& seq = tweens().sequence();
  seq.append(slide(doomed.transform(), Axis::X, 1, "doomed")).join(slide(kept, Axis::X, 1, "kept"));
  seq.onComplete([this] { journal.push_back("sequence"); });
  // Destroyed before the first frame, so this part never completes and its callback stays silent,
  // yet the sequence still reaches its own completion.
  doomed.destroy();
  runFor(1.5, 0.25f);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept", "sequence"}));
}

}  // namespace
