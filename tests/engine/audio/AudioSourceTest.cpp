/*
 * Plays clips through AudioSource components and reads the silent backend's voices to learn what
 * would be heard. A source holds one replaceable clip and can have further one-shots on top of it;
 * stopping or deactivating it ends them all, while pausing holds them. Each voice's loudness is
 * the product of the source's volume, its channel's volume and, for a one-shot, its own scale.
 * Sound time follows the real clock, so tests move it with frames of 0.25 s and expect exact
 * positions.
 */
#include <functional>
#include <stdexcept>

#include "AudioFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Audio : public testing_support::AudioTest {};

// Runs a function in the step of the next frame.
class StepHook : public engine::Component {
 public:
  // Empty when nothing is due; a test assigns it between frames and the next step uses it up.
  std::function<void()> once;
  void step() override {
    // The exchange empties `once` before the call, so the function runs a single time and could
    // even assign a new one while running.
    if (once) std::exchange(once, nullptr)();
  }
};

TEST_F(Audio, ASourcePlaysForExactlyItsClipsLengthWhereverInTheFrameItStarted) {
  const auto* chime = clip("chime", 1.0);
  // Both passes share one engine, so the first sound must have ended before the second pass checks
  // that nothing is heard.
  for (bool fromStep : {false, true}) {
    SCOPED_TRACE(fromStep ? "started in a step" : "started between frames");
    auto& s = source();
    s.setClip(chime);
    if (fromStep) {
      auto& hook = engine().createObject("hook").addComponent<StepHook>();
      frame(0.25f);  // the hook starts
      // The frame whose step starts the sound adds nothing to its time: two frames later both
      // cases read 0.5 s.
      hook.once = [&s] { s.play(); };
      frame(0.25f);
    } else {
      s.play();
    }
    ASSERT_TRUE(s.playing());
    frames(2, 0.25f);
    EXPECT_DOUBLE_EQ(s.time(), 0.5);
    frame(0.25f);
    EXPECT_TRUE(s.playing()) << "0.75 s into a 1 s clip";
    frame(0.25f);
    EXPECT_FALSE(s.playing()) << "1 s into a 1 s clip";
    EXPECT_THAT(heard(), IsEmpty());
  }
}

TEST_F(Audio, AOneShotOverlapsThePlayingClipWithoutReplacingIt) {
  const auto* music = clip("music", 3.0);
  const auto* click = clip("click", 0.5);
  auto& s = source();
  s.setClip(music);
  s.play();
  // The click starts 0.25 s into the music and ends at 0.75 s, which is then the music's own
  // position.
  frame(0.25f);
  s.playOneShot(click);
  EXPECT_THAT(heard(), ElementsAre("music", "click"));
  EXPECT_EQ(s.clip(), music);

  frame(0.25f);
  EXPECT_THAT(heard(), ElementsAre("music", "click"));
  frame(0.25f);
  EXPECT_THAT(heard(), ElementsAre("music")) << "the one-shot ends after its own 0.5 s";
  EXPECT_TRUE(s.clipPlaying());
  EXPECT_DOUBLE_EQ(s.time(), 0.75) << "the clip was not restarted";

  s.playOneShot(click);
  s.playOneShot(click);
  EXPECT_THAT(heard(), ElementsAre("music", "click", "click")) << "one-shots overlap each other";
  s.stop();
  EXPECT_THAT(heard(), IsEmpty()) << "stop ends the clip and every one-shot";
  EXPECT_FALSE(s.playing());
}

TEST_F(Audio, AOneShotAloneCountsAsPlaying) {
  const auto* horn = clip("horn", 0.5);
  auto& s = source();
  // No clip is set, so `playing()` is true on account of the one-shot alone while `clipPlaying()`
  // stays false.
  s.playOneShot(horn);
  EXPECT_TRUE(s.playing());
  EXPECT_FALSE(s.clipPlaying());
  frame(0.25f);
  EXPECT_TRUE(s.playing());
  frame(0.25f);
  EXPECT_FALSE(s.playing());
  // A null clip is accepted and starts nothing.
  s.playOneShot(nullptr);
  EXPECT_FALSE(s.playing());
}

TEST_F(Audio, TheGlobalPauseHoldsEverySoundIncludingThoseStartedDuringIt) {
  const auto* music = clip("music", 1.0);
  const auto* coin = clip("coin", 0.5);
  auto& bg = source("bg");
  auto& fx = source("fx");
  bg.setClip(music);
  bg.play();
  // The music is halfway when the pause begins. The coin starts only afterwards, so both have 0.5
  // s to go and must end on the same frame after the resume.
  frames(2, 0.25f);
  audio().pauseAll();
  fx.playOneShot(coin);
  runFor(5.0, 0.25f);
  EXPECT_TRUE(audio().paused());
  EXPECT_TRUE(bg.playing()) << "held, not stopped";
  EXPECT_TRUE(fx.playing());
  EXPECT_DOUBLE_EQ(bg.time(), 0.5);
  for (const auto& v : silent().voices())
    EXPECT_TRUE(v.held) << v.clip;

  audio().resumeAll();
  frame(0.25f);
  EXPECT_TRUE(bg.playing());
  frame(0.25f);
  EXPECT_FALSE(bg.playing()) << "the music had 0.5 s left";
  EXPECT_FALSE(fx.playing()) << "the coin played its whole 0.5 s after the resume";
}

TEST_F(Audio, SoundRunsOnRealTimeSoATimeScaleOfZeroDoesNotHoldIt) {
  auto& s = source();
  s.setClip(clip("click", 0.5));
  s.play();
  engine().clock().setTimeScale(0);
  // Two frames of real time make up the clip's 0.5 s although game time stands still.
  frames(2, 0.25f);
  EXPECT_FALSE(s.playing());
}

TEST_F(Audio, ALoopingClipPlaysUntilStoppedAndPlaysOutItsPassWhenTheLoopEnds) {
  auto& s = source();
  s.setClip(clip("rain", 1.0));
  s.setLoop(true);
  s.play();
  // Ten whole passes and half of another: `time()` gives the position within the pass, 0.5, not
  // the total of 10.5.
  runFor(10.5, 0.25f);
  EXPECT_TRUE(s.playing());
  EXPECT_DOUBLE_EQ(s.time(), 0.5);
  // Ending the loop keeps the current pass, which has 0.5 s left, so the sound lasts two more
  // frames instead of stopping at once.
  s.setLoop(false);
  frame(0.25f);
  EXPECT_TRUE(s.playing());
  frame(0.25f);
  EXPECT_FALSE(s.playing());
}

TEST_F(Audio, PausingASourceHoldsItsSoundsAndPlayRestartsTheClip) {
  auto& s = source();
  s.setClip(clip("music", 1.0));
  s.play();
  frame(0.25f);
  s.pause();
  // Unlike the global pause, a source's own pause makes `playing()` false; `paused()` tells it
  // apart from a stopped source.
  EXPECT_FALSE(s.playing());
  EXPECT_TRUE(s.paused());
  // Two seconds would outlast the 1 s clip if held time counted; the position stays at 0.25 s.
  frames(8, 0.25f);
  s.unpause();
  EXPECT_DOUBLE_EQ(s.time(), 0.25);
  frame(0.25f);
  s.play();
  EXPECT_DOUBLE_EQ(s.time(), 0.0);
  EXPECT_THAT(heard(), ElementsAre("music")) << "play restarts rather than adds";
}

TEST_F(Audio, ASourceSoundsOnlyWhileEnabledOnAnActiveObject) {
  const auto* hum = clip("hum", 2.0);
  auto& s = source();
  s.setClip(hum);
  s.play();
  s.playOneShot(clip("beep", 1.0));
  s.object().setActive(false);
  EXPECT_THAT(heard(), IsEmpty()) << "deactivating the object stops every sound";
  // Neither request is kept for later: on reactivation a single "hum" is heard, and that comes
  // from play-on-enable.
  s.play();
  s.playOneShot(hum);
  EXPECT_THAT(heard(), IsEmpty()) << "an inactive source plays nothing";

  s.setPlayOnEnable(true);
  s.object().setActive(true);
  EXPECT_THAT(heard(), ElementsAre("hum")) << "shown again, it plays its clip";
  s.setEnabled(false);
  EXPECT_FALSE(s.playing());
}

TEST_F(Audio, VolumeIsClampedAndScalesTheOneShotsAlreadyPlaying) {
  auto& s = source();
  s.setClip(clip("music", 5.0));
  s.setVolume(0.5f);
  s.play();
  s.playOneShot(clip("click", 5.0), 0.5f);
  // Clamped to 1.0. The clip's voice follows it to 1.0, and the one-shot keeps its own scale: 1.0
  // * 0.5 = 0.5, up from 0.25.
  s.setVolume(2.0f);
  EXPECT_FLOAT_EQ(s.volume(), 1.0f);
  auto voices = silent().voices();
  ASSERT_EQ(voices.size(), 2u);
  EXPECT_FLOAT_EQ(voices[0].volume, 1.0f);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.5f);
  s.setVolume(-1.0f);
  EXPECT_FLOAT_EQ(s.volume(), 0.0f);
}

TEST_F(Audio, AChannelsVolumeScalesItsSourcesAtOnceAndThoseThatStartLater) {
  auto& music = source();
  music.channel = engine::AudioChannel::Music;
  music.setClip(clip("music", 5.0));
  music.setVolume(0.5f);
  auto& effects = source();
  effects.setClip(clip("click", 5.0));
  // Set before anything plays, so the music has to pick up the channel's volume when it starts:
  // 0.5 * 0.4 = 0.2.
  audio().setChannelVolume(engine::AudioChannel::Music, 0.4f);
  music.play();
  effects.play();
  // Volumes are in start order, music first. They are compared exactly, which works because
  // multiplying by 0.5 or 1 does not round.
  auto volumes = [this] {
    std::vector<float> out;
    for (const auto& v : silent().voices())
      out.push_back(v.volume);
    return out;
  };
  EXPECT_EQ(volumes(), (std::vector<float>{0.2f, 1.0f}));
  audio().setChannelVolume(engine::AudioChannel::Music, 0.8f);  // playing: applies at once
  EXPECT_EQ(volumes(), (std::vector<float>{0.4f, 1.0f}));
  music.setVolume(1.0f);  // the source's own change keeps the channel's share
  EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 1.0f}));
  audio().setChannelVolume(engine::AudioChannel::Effects, 7.0f);  // held to 0..1
  EXPECT_FLOAT_EQ(audio().channelVolume(engine::AudioChannel::Effects), 1.0f);
  // Neither source is on the Voice channel, so silencing it changes nothing.
  audio().setChannelVolume(engine::AudioChannel::Voice, 0.0f);
  EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 1.0f}));
}

TEST_F(Audio, ANewClipStopsTheOldOneButNotTheOneShots) {
  auto& s = source();
  s.setClip(clip("menu", 5.0));
  s.play();
  s.playOneShot(clip("click", 5.0));
  // Setting a clip only stops the old one; "panic" is not heard until `play()`, and then comes
  // after the click in start order.
  s.setClip(clip("panic", 5.0));
  EXPECT_THAT(heard(), ElementsAre("click"));
  s.play();
  EXPECT_THAT(heard(), ElementsAre("click", "panic"));
}

TEST_F(Audio, ClipsAreNamedResourcesWithValidatedLengths) {
  auto& clips = engine().service<engine::AudioClipRegistry>();
  const auto& horn = clips.define("horn", 1.0);
  EXPECT_EQ(clips.find("horn"), &horn);
  EXPECT_EQ(clips.find("bell"), nullptr);
  EXPECT_THROW(clips.define("bad", -1.0), std::invalid_argument);
  // NaN needs its own case, since every ordering comparison with it is false and a plain "less
  // than zero" test would let it pass.
  EXPECT_THROW(clips.define("bad", std::numeric_limits<double>::quiet_NaN()),
               std::invalid_argument);
  EXPECT_THROW(clips.define("", 1.0), std::invalid_argument);

  auto& s = source();
  s.setClip(&horn);
  s.play();
  // Sources hold pointers to clips, so a redefinition changes the length in place and leaves the
  // address alone.
  EXPECT_EQ(&clips.define("horn", 3.0), &horn) << "redefining keeps the clip";
  EXPECT_DOUBLE_EQ(horn.length(), 3.0);
  // Four frames are the 1 s that applied at the start; under the new 3 s the sound would still be
  // playing.
  frames(4, 0.25f);
  EXPECT_FALSE(s.playing()) << "a sound playing keeps the length it started with";

  s.setClip(&clips.define("silence", 0.0));
  s.play();
  EXPECT_FALSE(s.playing()) << "an empty clip plays nothing";
}

}  // namespace

namespace {

TEST_F(Audio, StartedClipsAreCountedByNameOverEverySource) {
  const auto* coin = clip("coin", 0.5);
  const auto* music = clip("music", 3.0);
  auto& a = source("a");
  auto& b = source("b");
  a.setClip(coin);
  a.play();
  a.play();  // a restart is another start
  b.playOneShot(coin);
  b.setClip(music);
  b.play();
  // One second outlasts the 0.5 s coin. Its count of three is two plays on the first source plus
  // the one-shot on the second.
  frame(1.0f);
  EXPECT_EQ(audio().startedCount("coin"), 3) << "counts stay after the sounds have ended";
  EXPECT_EQ(audio().startedCount("music"), 1);
  EXPECT_EQ(audio().startedCount("horn"), 0);

  b.object().setActive(false);
  b.play();
  b.playOneShot(coin);
  EXPECT_EQ(audio().startedCount("coin"), 3) << "a source that cannot sound starts nothing";
  EXPECT_EQ(audio().startedCount("music"), 1);
}

}  // namespace
