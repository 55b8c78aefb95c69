// The clip generator's synthesis and encoding: exact lengths, seamless loops, and the same bytes
// from the same recipe.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "WavFile.h"
#include "tools/make-sounds/OggVorbis.h"
#include "tools/make-sounds/Recipes.h"
#include "tools/make-sounds/Speech.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using sounds::Samples;

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

bool isVoice(const json& recipe) {
  return recipe.value("kind", "") == "voice";
}

Samples noSpeech(const json&, double) {
  ADD_FAILURE() << "no voice expected here";
  return {};
}

float largestStep(const Samples& s) {
  float step = 0;
  for (size_t i = 1; i < s.size(); ++i)
    step = std::max(step, std::abs(s[i] - s[i - 1]));
  return step;
}

// Every synthesised clip of the game's list (voices need espeak-ng and are left to the tool).
TEST(MakeSounds, RecipesRenderToTheClipsLengthTheSameEveryTime) {
  const json recipes =
      readJson(fs::path(R62_SOURCE_DIR) / "content" / "sounds" / "recipes.json").at("clips");
  const json audio = readJson(fs::path(R62_TEST_DIR) / "audio.json");
  int rendered = 0;
  for (const json& clip : audio.at("clips")) {
    const std::string name = clip.at("name");
    const json& recipe = recipes.at(name);
    const double length = clip.at("length");
    if (isVoice(recipe) || length > 10) continue;  // the long tunes: see the next test
    SCOPED_TRACE(name);
    const Samples a = sounds::renderClip(recipe, length, sounds::seedOf(name), noSpeech);
    const Samples b = sounds::renderClip(recipe, length, sounds::seedOf(name), noSpeech);
    ASSERT_EQ(a.size(), sounds::sampleCount(length));
    EXPECT_EQ(a, b);
    float peak = 0;
    for (float x : a) {
      ASSERT_TRUE(std::isfinite(x));
      peak = std::max(peak, std::abs(x));
    }
    EXPECT_NEAR(peak, recipe.value("level", 0.7), 1e-4);
    if (recipe.value("loop", false)) {
      // The seam is no bigger a jump than the sound makes anywhere inside it.
      EXPECT_LE(std::abs(a.back() - a.front()), largestStep(a));
    } else {
      EXPECT_LT(std::abs(a.back()), 0.01f);  // faded out: no click at the end
    }
    ++rendered;
  }
  EXPECT_GT(rendered, 20);
}

TEST(MakeSounds, SawAndSquareRoundOffTheirJumps) {
  using sounds::Wave;
  const double step = 0.1;  // a high note: ten samples a cycle
  // Away from a jump the waves are the plain ones.
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Saw, 0.25, step), -0.5f);
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Square, 0.25, step), 1.0f);
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Square, 0.75, step), -1.0f);
  // Next to one, the step is shared between the samples either side, so it does not alias.
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Saw, 0.95, step), 0.65f);
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Saw, 1.05, step), -0.65f);
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Square, 0.45, step), 0.75f);
  EXPECT_FLOAT_EQ(sounds::oscillate(Wave::Square, 0.55, step), -0.75f);
}

TEST(MakeSounds, TunesFollowTheirSeed) {
  const json tune = {{"kind", "tune"}, {"bpm", 150}, {"scale", "minor"}};
  const Samples a = sounds::renderClip(tune, 6.0, 7, noSpeech);
  EXPECT_EQ(a, sounds::renderClip(tune, 6.0, 7, noSpeech));
  EXPECT_NE(a, sounds::renderClip(tune, 6.0, 8, noSpeech));
  EXPECT_EQ(a.size(), sounds::sampleCount(6.0));
}

TEST(MakeSounds, ARepeatingTuneIsASeamlessLoopOfSixteenBars) {
  const json tune = {{"kind", "tune"}, {"bpm", 120}, {"repeat", true}};
  const Samples s = sounds::renderClip(tune, 180.0, 5, noSpeech);
  EXPECT_EQ(s.size(), sounds::sampleCount(32.0));  // 16 bars of 2 s, whatever the clip's length
  EXPECT_EQ(s, sounds::renderClip(tune, 180.0, 5, noSpeech));
  EXPECT_LE(std::abs(s.back() - s.front()), largestStep(s));
  EXPECT_THROW(sounds::renderClip({{"kind", "noise"}, {"repeat", true}}, 1.0, 1, noSpeech),
               std::runtime_error);
}

TEST(MakeSounds, AVoiceGetsTheTimeLeftAfterItsStart) {
  const json recipe = {{"kind", "voice"}, {"text", "Hello"}, {"at", 0.5}};
  double asked = 0;
  const Samples s = sounds::renderClip(recipe, 2.0, 1, [&](const json& layer, double seconds) {
    EXPECT_EQ(layer.at("text"), "Hello");
    asked = seconds;
    return Samples(sounds::sampleCount(0.5), 0.25f);
  });
  EXPECT_DOUBLE_EQ(asked, 1.5);
  ASSERT_EQ(s.size(), sounds::sampleCount(2.0));
  EXPECT_EQ(s[sounds::sampleCount(0.25)], 0.0f);
  EXPECT_GT(s[sounds::sampleCount(0.75)], 0.5f);  // normalised speech after its start
  EXPECT_EQ(s[sounds::sampleCount(1.5)], 0.0f);
}

TEST(MakeSounds, BadRecipesNameTheirProblem) {
  const auto fails = [](const json& recipe) {
    try {
      sounds::renderClip(recipe, 1.0, 1, noSpeech);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(fails({{"kind", "kazoo"}}), "unknown kind \"kazoo\"");
  EXPECT_EQ(fails({{"kind", "tone"}, {"wave", "round"}, {"notes", json::array()}}),
            "wave: unknown wave \"round\"");
  EXPECT_EQ(fails({{"kind", "noise"}, {"lowpass", "high"}}), "lowpass is not a number");
  EXPECT_EQ(fails({{"kind", "tune"}, {"scale", "chromatic"}}), "unknown scale \"chromatic\"");
}

TEST(MakeSounds, EncodingGivesTheSameBytesForTheSameSamples) {
  const json coin = {{"kind", "bells"}, {"notes", {{0, 988}, {0.07, 1319}}}};
  const Samples s = sounds::renderClip(coin, 0.4, 3, noSpeech);
  const std::string a = sounds::encodeOggVorbis(s, 0.0f);
  EXPECT_EQ(a, sounds::encodeOggVorbis(s, 0.0f));
  EXPECT_EQ(a.substr(0, 4), "OggS");
  Samples other = s;
  other[100] += 0.5f;
  EXPECT_NE(a, sounds::encodeOggVorbis(other, 0.0f));
}

TEST(MakeSounds, ReadsTheSpeechWavs) {
  const fs::path file =
      fs::temp_directory_path() / ("r62-speech-" + std::to_string(getpid()) + ".wav");
  testing_support::writeSineWav(file, 0.1);
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  fs::remove(file);
  std::string wav = bytes.str();
  const Samples s = sounds::readWav(wav);
  EXPECT_EQ(s.size(), sounds::sampleCount(0.1));
  EXPECT_NEAR(*std::max_element(s.begin(), s.end()), 8000 / 32768.0f, 1e-3);

  // A streamed WAV whose data size was never filled in runs to the end of the file.
  wav.replace(40, 4, "\xff\xff\xff\xff");
  EXPECT_EQ(sounds::readWav(wav).size(), s.size());
  EXPECT_THROW(sounds::readWav("RIFF....AVI "), std::runtime_error);
}

}  // namespace
