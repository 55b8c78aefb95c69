/*
 * Checks the SDL mixer backend against real WAV files, first directly and then installed in an
 * engine. Two clocks are at work: the backend times each voice on a clock the test moves by hand,
 * while SDL mixes in real time. `active()` follows the clip's length on the first, and `mixing()`
 * tells whether a mixer channel sounds, is held or has nothing. Tests in which the file itself
 * must run out or go round therefore sleep as well as advance. Problems with files and channels
 * are read back from the log as warnings.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "WavFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/audio/sdl/SoundFiles.h"
#include "engine/core/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::AudioClip;
using engine::SdlAudioBackend;
using Mixing = engine::SdlAudioBackend::Mixing;
namespace fs = std::filesystem;

// Owns a temporary content folder and deletes it with everything inside on destruction. The
// process id keeps test processes running side by side apart, but the path is the same for every
// instance within one process, so only one may exist at a time.
class SoundDir {
 public:
  SoundDir() : dir_(fs::temp_directory_path() / ("r62-mixer-" + std::to_string(getpid()))) {
    fs::create_directories(dir_ / "sounds");
    testing_support::writeSineWav(dir_ / "sounds" / "beep.wav", 0.5);
    testing_support::writeSineWav(dir_ / "sounds" / "long.wav", 3.0, 220);
    testing_support::writeSineWav(dir_ / "sounds" / "Radio One.wav", 0.3, 330);
    testing_support::writeSineWav(dir_ / "x.wav", 0.3);  // outside the sounds folder
    // Marks "Radio One" as repeating and "beep" as not. The temporary stream closes at the end of
    // the statement, so the file is complete before a backend reads the folder.
    std::ofstream(dir_ / "sounds" / "recipes.json")
        << R"({"clips": {"Radio One": {"repeat": true}, "beep": {"repeat": false}}})";
  }
  ~SoundDir() { fs::remove_all(dir_); }
  const fs::path& content() const { return dir_; }
  fs::path sounds() const { return dir_ / "sounds"; }

 private:
  fs::path dir_;
};

// The mixer on SDL's dummy driver (plays into nothing, in real time), on a clock the test moves.
class SdlAudioBackendTest : public ::testing::Test {
 protected:
  // The driver is chosen through the environment, so it must be set before the device opens. The
  // backend's clock is a lambda reading `now_`, which leaves the timing of voices to the test.
  SdlAudioBackendTest() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    backend_ = SdlAudioBackend::open([this] { return now_; }, files_.sounds(), log_, error);
    EXPECT_TRUE(backend_) << error;
  }
  SdlAudioBackend& mixer() { return *backend_; }
  // Moves the clock first and then updates, so that voices whose length has been reached are ended
  // before the next check.
  void advance(double seconds) {
    now_ += seconds;
    backend_->update();
  }
  // Counts warnings that contain the fragment, so a test can require that a problem is reported
  // exactly once.
  size_t warningsMentioning(const std::string& fragment) const {
    size_t n = 0;
    for (const auto& line : log_.lines())
      if (line.level == engine::LogLevel::Warning && line.text.find(fragment) != std::string::npos)
        ++n;
    return n;
  }

  // The folder, log and clock value are declared before `backend_`, which uses them: members are
  // destroyed in reverse order, so the backend goes first.
  SoundDir files_;
  engine::Log log_;
  double now_ = 0;
  std::unique_ptr<SdlAudioBackend> backend_;
  AudioClip beep_{"beep", 0.5};
  AudioClip long_{"long", 3.0};
};

TEST_F(SdlAudioBackendTest, PlaysAClipForItsLengthAndOverlapsOneShots) {
  const auto a = mixer().start(beep_, 1.0f, false);
  // The second voice starts at 0.25 s, so the first ends at 0.5 and the second at 0.75; the same
  // clip can sound twice with separate positions.
  advance(0.25);
  const auto b = mixer().start(beep_, 0.5f, false);
  EXPECT_NE(a, b);
  EXPECT_EQ(mixer().mixing(a), Mixing::Sounding);
  EXPECT_EQ(mixer().mixing(b), Mixing::Sounding);
  EXPECT_DOUBLE_EQ(mixer().position(a), 0.25);
  EXPECT_DOUBLE_EQ(mixer().position(b), 0.0);

  advance(0.25);  // the first reaches its length; the second is halfway
  EXPECT_FALSE(mixer().active(a));
  EXPECT_EQ(mixer().mixing(a), Mixing::None);
  EXPECT_TRUE(mixer().active(b));
  advance(0.25);
  EXPECT_FALSE(mixer().active(b));
  EXPECT_EQ(warningsMentioning(""), 0u);
}

TEST_F(SdlAudioBackendTest, GlobalPauseHoldsEveryVoiceAndThoseStartedWhileHeld) {
  const auto a = mixer().start(long_, 1.0f, false);
  advance(1.0);
  mixer().pauseAll();
  const auto late = mixer().start(beep_, 1.0f, false);
  EXPECT_EQ(mixer().mixing(a), Mixing::Held);
  EXPECT_EQ(mixer().mixing(late), Mixing::Held);
  advance(5.0);  // held time does not count
  EXPECT_TRUE(mixer().active(a));
  EXPECT_TRUE(mixer().active(late));
  EXPECT_DOUBLE_EQ(mixer().position(a), 1.0);
  EXPECT_DOUBLE_EQ(mixer().position(late), 0.0);

  // A voice let go on its own stays held while everything is.
  mixer().setPaused(a, true);
  // The voice's own hold and the global one are separate, and a voice sounds only when neither
  // applies.
  mixer().setPaused(a, false);
  EXPECT_EQ(mixer().mixing(a), Mixing::Held);

  mixer().resumeAll();
  EXPECT_EQ(mixer().mixing(a), Mixing::Sounding);
  EXPECT_EQ(mixer().mixing(late), Mixing::Sounding);
  mixer().setPaused(late, true);
  EXPECT_EQ(mixer().mixing(late), Mixing::Held);
  // The late voice lasts just 0.5 s, so it would have ended here if its own pause did not stop its
  // time. The other is at 1.5 s of 3.
  advance(0.5);
  EXPECT_TRUE(mixer().active(late));
  EXPECT_TRUE(mixer().active(a));
}

TEST_F(SdlAudioBackendTest, LoopsUntilStoppedAndPlaysOutThePassWhenTheLoopEnds) {
  const auto v = mixer().start(beep_, 1.0f, true);
  // The sound goes round on the mixer past the file's length.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  // The same 0.7 s passes on both clocks. The position wraps at the 0.5 s length: 0.7 - 0.5 = 0.2,
  // compared with a tolerance because 0.7 has no exact binary form.
  advance(0.7);
  EXPECT_EQ(mixer().mixing(v), Mixing::Sounding);
  EXPECT_NEAR(mixer().position(v), 0.2, 1e-9);

  // The pass in progress goes on from 0.2 s: 0.4 is still inside it, 0.55 is past its end.
  mixer().setLoop(v, false);
  advance(0.2);
  EXPECT_TRUE(mixer().active(v));
  advance(0.15);
  EXPECT_FALSE(mixer().active(v));
  EXPECT_EQ(mixer().mixing(v), Mixing::None);

  const auto w = mixer().start(beep_, 1.0f, true);
  // No sleep is needed, as `active()` depends only on the test's clock.
  advance(10.0);
  EXPECT_TRUE(mixer().active(w));
  mixer().stop(w);
  EXPECT_FALSE(mixer().active(w));
  EXPECT_EQ(mixer().mixing(w), Mixing::None);
}

TEST_F(SdlAudioBackendTest, TheClipsLengthRulesOverTheFiles) {
  // The clip's name picks the file, its own length decides how long it plays, and a mismatch is
  // warned about with both figures.
  const AudioClip shortClip("long", 0.25);  // a 3 s file for a 0.25 s clip
  const auto v = mixer().start(shortClip, 1.0f, false);
  EXPECT_EQ(warningsMentioning("lasts 3.00 s but clip \"long\" lasts 0.25 s"), 1u);
  advance(0.25);
  EXPECT_FALSE(mixer().active(v));
  EXPECT_EQ(mixer().mixing(v), Mixing::None);  // cut off, though the file goes on

  const AudioClip longClip("beep", 2.0);  // the file runs out first: the clip goes on silent
  const auto w = mixer().start(longClip, 1.0f, false);
  // Long enough in real time for the 0.5 s file to run out, so the mixer has nothing left while
  // the voice is still timed up to 2 s.
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  advance(0.8);
  EXPECT_TRUE(mixer().active(w));
  EXPECT_EQ(mixer().mixing(w), Mixing::None);
  advance(1.2);
  EXPECT_FALSE(mixer().active(w));
}

TEST_F(SdlAudioBackendTest, ARepeatingSoundGoesRoundForItsClipsLength) {
  const AudioClip station("Radio One", 2.0);  // a 0.3 s file
  // Started without a loop; it is the recipe's "repeat" that sends the 0.3 s file round, more than
  // twice during the sleep, until the clip's 2 s are over.
  const auto v = mixer().start(station, 1.0f, false);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  advance(1.5);
  EXPECT_EQ(mixer().mixing(v), Mixing::Sounding);
  advance(0.5);
  EXPECT_FALSE(mixer().active(v));
  EXPECT_EQ(mixer().mixing(v), Mixing::None);
  EXPECT_EQ(warningsMentioning(""), 0u);  // shorter on purpose
}

TEST(RepeatingSounds, ABrokenRecipesFileRepeatsNothingAndSaysWhere) {
  const fs::path dir = fs::temp_directory_path() / ("r62-recipes-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // `problem` is the text expected straight after the file's path in the message.
  struct Case {
    const char* text;
    const char* problem;
  };
  // A syntax error is located by line and column, a wrong value by its path in the JSON. One bad
  // entry discards the whole set: in the third case "a" is valid, yet nothing repeats. 1e400 is
  // beyond the range of a double and is reported at its path too.
  for (const Case& c :
       {Case{"{", ": line 1, column 2: "}, Case{R"({"clips": []})", ": /clips: "},
        Case{R"({"clips": {"a": {"repeat": true}, "b": {"repeat": 1}}})", ": /clips/b/repeat: "},
        Case{R"({"clips": {"a": {"repeat": 1e400}}})", ": /clips/a/repeat: "}}) {
    SCOPED_TRACE(c.text);
    std::ofstream(dir / "recipes.json") << c.text;
    std::string problem;
    EXPECT_TRUE(engine::repeatingSounds(dir, problem).empty());
    EXPECT_THAT(problem, ::testing::StartsWith((dir / "recipes.json").string() + c.problem));
  }
  fs::remove(dir / "recipes.json");
  // The file had to be removed first, since a directory cannot be created where a file of that
  // name exists.
  fs::create_directories(dir / "recipes.json");  // a directory is refused, not read
  {
    std::string problem;
    EXPECT_TRUE(engine::repeatingSounds(dir, problem).empty());
    EXPECT_THAT(problem, ::testing::StartsWith((dir / "recipes.json").string() + ": "));
  }
  fs::remove(dir / "recipes.json");
  std::string problem;
  EXPECT_TRUE(engine::repeatingSounds(dir, problem).empty());  // no recipes: nothing repeats
  EXPECT_EQ(problem, "");
  fs::remove_all(dir);
}

TEST_F(SdlAudioBackendTest, AClipWithoutAFileIsReportedOnceAndPlaysSilentForItsLength) {
  // Only plain names are looked up in the sounds folder. "../x" would lead to a WAV that does
  // exist one level up, so its silence shows that the name is not followed as a path.
  for (const char* name : {"ghost", "../x", ".hidden", "a/b"}) {
    SCOPED_TRACE(name);
    const AudioClip clip(name, 1.0);
    // A voice without a file still gets a nonzero id and is timed for its full second, so callers
    // see the same course as with a sound. Starting twice checks that the warning is not repeated.
    const auto first = mixer().start(clip, 1.0f, false);
    const auto second = mixer().start(clip, 1.0f, false);
    EXPECT_NE(first, 0u);
    EXPECT_EQ(mixer().mixing(first), Mixing::None);
    EXPECT_EQ(mixer().mixing(second), Mixing::None);
    advance(0.5);
    EXPECT_TRUE(mixer().active(first));
    advance(0.5);
    EXPECT_FALSE(mixer().active(first));
    EXPECT_EQ(warningsMentioning("no sound file for clip \"" + std::string(name) + "\""), 1u);
  }
  // A name with spaces is a plain file name.
  const AudioClip radio("Radio One", 0.3);
  EXPECT_EQ(mixer().mixing(mixer().start(radio, 1.0f, false)), Mixing::Sounding);
}

TEST_F(SdlAudioBackendTest, ManyOverlappingVoicesGetMoreChannels) {
  std::vector<engine::VoiceId> voices;
  // Eight voices more than the first channels can carry, so the mixer has to add some. The 3 s
  // clip keeps the earlier ones sounding in real time meanwhile.
  for (int i = 0; i < SdlAudioBackend::kFirstChannels + 8; ++i)
    voices.push_back(mixer().start(long_, 0.1f, false));
  for (auto v : voices)
    EXPECT_EQ(mixer().mixing(v), Mixing::Sounding);
  EXPECT_GT(mixer().channels(), SdlAudioBackend::kFirstChannels);

  // Past the last channel a voice is timed but unheard, and said once.
  while (static_cast<int>(voices.size()) < SdlAudioBackend::kMaxChannels + 2)
    voices.push_back(mixer().start(long_, 0.1f, false));
  // Two voices go past the limit but share one warning.
  EXPECT_EQ(mixer().mixing(voices.back()), Mixing::None);
  EXPECT_TRUE(mixer().active(voices.back()));
  EXPECT_EQ(warningsMentioning("mixer channels are busy"), 1u);
  // A channel freed by a stop serves the next voice.
  mixer().stop(voices.front());
  EXPECT_EQ(mixer().mixing(mixer().start(beep_, 1.0f, false)), Mixing::Sounding);
}

TEST_F(SdlAudioBackendTest, OnlyOneDeviceOpensAtATime) {
  std::string error;
  // The fixture's own backend holds the device, so a second open returns nothing and gives the
  // reason in `error`.
  EXPECT_FALSE(SdlAudioBackend::open([] { return 0.0; }, files_.sounds(), log_, error));
  EXPECT_EQ(error, "the sound device is already in use");
}

// Uses a whole engine in place of the hand-moved clock, so voices are timed by the frames that the
// test runs.
class InstallSdlAudioTest : public testing_support::EngineTest {
 protected:
  SoundDir files_;
};

TEST_F(InstallSdlAudioTest, SourcesPlayThroughTheMixerOnTheEnginesRealTime) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(engine::installSdlAudio(engine(), files_.content()));
  // The cast shows that the installation really replaced the engine's backend.
  auto* mixer = dynamic_cast<SdlAudioBackend*>(&engine().service<engine::AudioSystem>().backend());
  ASSERT_NE(mixer, nullptr);
  const AudioClip& beep = engine().service<engine::AudioClipRegistry>().define("beep", 0.5);
  auto& source = engine().createObject("speaker").addComponent<engine::AudioSource>();
  source.setClip(&beep);
  source.play();
  source.playOneShot(&beep);
  frame();
  EXPECT_TRUE(source.clipPlaying());
  engine().service<engine::AudioSystem>().pauseAll();
  // Four times the clip's length passes while held; the 0.6 s after the resume is enough for both
  // the clip and the one-shot to end.
  runFor(2.0);
  EXPECT_TRUE(source.playing());
  engine().service<engine::AudioSystem>().resumeAll();
  runFor(0.6);
  EXPECT_FALSE(source.playing());
}

TEST_F(InstallSdlAudioTest, NoSoundDeviceLeavesTheSilentBackend) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_FALSE(engine::installSdlAudio(engine(), files_.content()));
  // Put back at once, because the environment belongs to the process and outlasts this test.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The message is checked in two halves, leaving the text between the brackets open.
  EXPECT_TRUE(log().mentions("Audio: no sound device ("));
  EXPECT_TRUE(log().mentions("); the game plays silent"));
  EXPECT_NE(
      dynamic_cast<engine::SilentAudioBackend*>(&engine().service<engine::AudioSystem>().backend()),
      nullptr);
}

}  // namespace
