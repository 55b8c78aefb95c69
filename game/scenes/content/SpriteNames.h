#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentNode.h"

namespace game {

// A sprite a content file names, and the place that names it.
struct SpriteMention {
  std::string name;
  std::string place;
};

// The sprite named at `key` ("" when the key is absent and `required` is false), noted in
// `mentions`. A name that could not be a file of the sprites folder is a content error.
std::string readSprite(const engine::ContentNode& node, std::string_view key, bool required,
                       std::vector<SpriteMention>& mentions);

// Every mentioned sprite has its picture in `folder`; the first without one throws
// engine::ContentError (file, place, "no picture 'NAME.png' in FOLDER").
void checkSpritePictures(const std::string& file, const std::vector<SpriteMention>& mentions,
                         const std::filesystem::path& folder);

}  // namespace game
