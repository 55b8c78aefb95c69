/*
 * Plays named clips on an Animation component and advances the engine by fixed frames to see when
 * they end. The fixture builds one object with three clips and records each name that `finished`
 * reports, so a test can tell a clip that ran out from one that was replaced or stopped. Frames
 * last 0.25 s, which binary floating point holds exactly, so clip ends fall on exact frames.
 */
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "support/EngineFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ClipAnimation : public testing_support::EngineTest {
 protected:
  // A toll booth barrier: the default "Barrier" (1 s) and the entering and leaving motions.
  engine::Animation& booth() {
    auto& a = engine().createObject("booth").addComponent<engine::Animation>();
    a.addClip("Barrier", 1.0);
    a.addClip("Enter", 0.5);
    a.addClip("Idle", 2.0, true);
    a.finished.subscribe([this](const std::string& c) { finished.push_back(c); });
    frame(0.25f);
    return a;
  }
  std::vector<std::string> finished;
};

TEST_F(ClipAnimation, NamedClipsPlayForTheirLengthAndTheFirstAddedIsTheDefault) {
  auto& a = booth();
  EXPECT_EQ(a.defaultClip(), "Barrier");
  EXPECT_EQ(a.clipLength("Enter"), 0.5);
  EXPECT_EQ(a.clipLength("Exit"), std::nullopt);

  EXPECT_TRUE(a.play());
  EXPECT_TRUE(a.isPlaying("Barrier"));
  // Three frames reach 0.75 s of the 1 s clip; the fourth lands on 1.0 and ends it.
  frames(3, 0.25f);
  EXPECT_TRUE(a.isPlaying());
  frame(0.25f);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_THAT(finished, ElementsAre("Barrier"));

  EXPECT_TRUE(a.play("Enter"));
  frame(0.25f);
  EXPECT_TRUE(a.play("Barrier")) << "replaces the clip playing";
  EXPECT_FALSE(a.isPlaying("Enter"));
  EXPECT_DOUBLE_EQ(a.time(), 0.0);
  runFor(1.0, 0.25f);
  EXPECT_THAT(finished, ElementsAre("Barrier", "Barrier")) << "a replaced clip never finishes";
}

TEST_F(ClipAnimation, AnUnknownClipIsRefusedAndLeavesThePlayingOneAlone) {
  auto& a = booth();
  a.play("Idle");
  EXPECT_FALSE(a.play("Exit"));
  EXPECT_TRUE(log().contains("Animation on booth: no clip named \"Exit\""));
  EXPECT_TRUE(a.isPlaying("Idle"));
  // Five passes of the 2 s clip, none of which reports a finish.
  runFor(10.0, 0.25f);
  EXPECT_TRUE(a.isPlaying("Idle")) << "a looping clip plays on";
  EXPECT_THAT(finished, IsEmpty());
}

TEST_F(ClipAnimation, DeactivationStopsItAndPlayAutomaticallyStartsTheDefaultWhenShown) {
  auto& a = booth();
  a.play("Idle");
  a.object().setActive(false);
  EXPECT_FALSE(a.isPlaying());
  EXPECT_FALSE(a.play("Idle")) << "an inactive animation plays nothing";
  // Set before activation, which is what starts the default clip, not the "Idle" played earlier.
  a.playAutomatically = true;
  a.object().setActive(true);
  EXPECT_TRUE(a.isPlaying("Barrier"));
  EXPECT_THAT(finished, IsEmpty()) << "stopping is not finishing";
}

}  // namespace
