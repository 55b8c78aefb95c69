// The committed sounds against the lists of clips the game names.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/audio/sdl/SoundFiles.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kSounds = fs::path(R62_SOURCE_DIR) / "content" / "sounds";

json readJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// The fixture copy of the game's audio list, and the game's own once it is in the tree.
std::vector<fs::path> audioLists() {
  std::vector<fs::path> lists = {fs::path(R62_TEST_DIR) / "audio.json"};
  if (const fs::path live = fs::path(R62_SOURCE_DIR) / "content" / "audio.json"; fs::exists(live))
    lists.push_back(live);
  return lists;
}

TEST(SoundContent, EveryNamedClipHasASoundOfItsLengthAndARecipe) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::Log log;
  std::string error;
  auto mixer = engine::SdlAudioBackend::open([] { return 0.0; }, kSounds, log, error);
  ASSERT_TRUE(mixer) << error;
  const json recipes = readJson(kSounds / "recipes.json").at("clips");
  for (const fs::path& list : audioLists()) {
    SCOPED_TRACE(list.string());
    const json audio = readJson(list);
    ASSERT_GT(audio.at("clips").size(), 0u);
    for (const json& c : audio.at("clips")) {
      const engine::AudioClip clip(c.at("name"), c.at("length"));
      SCOPED_TRACE(clip.name());
      EXPECT_TRUE(engine::findSoundFile(kSounds, clip.name()));
      EXPECT_TRUE(recipes.contains(clip.name()));
      const auto voice = mixer->start(clip, 0.0f, false);
      EXPECT_EQ(mixer->mixing(voice), engine::SdlAudioBackend::Mixing::Sounding);
      mixer->stop(voice);
    }
  }
  // Nothing missing, unreadable or of another length than its clip.
  for (const auto& line : log.lines())
    ADD_FAILURE() << line.text;
}

TEST(SoundContent, TheSoundsStayWithinTheirBudget) {
  uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(kSounds))
    total += entry.file_size();
  EXPECT_LT(total, 15u * 1024 * 1024);
}

}  // namespace
