#include "engine/audio/sdl/SoundFiles.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace engine {

bool soundFileNameAllowed(std::string_view clipName) {
  if (clipName.empty() || clipName.front() == '.') return false;
  return std::none_of(clipName.begin(), clipName.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::optional<std::filesystem::path> findSoundFile(const std::filesystem::path& dir,
                                                   std::string_view clipName) {
  if (!soundFileNameAllowed(clipName)) return std::nullopt;
  for (const char* extension : {".ogg", ".wav"}) {
    std::filesystem::path file = dir / (std::string(clipName) + extension);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::set<std::string, std::less<>> repeatingSounds(const std::filesystem::path& dir,
                                                   std::string& problem) {
  const std::filesystem::path file = dir / "recipes.json";
  std::ifstream in(file);
  if (!in) return {};
  nlohmann::json recipes;
  try {
    recipes = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {
    problem = file.string() + ": not JSON (" + e.what() + ")";
    return {};
  }
  if (!recipes.is_object() || !recipes.contains("clips") || !recipes["clips"].is_object()) {
    problem = file.string() + ": clips: not an object";
    return {};
  }
  std::set<std::string, std::less<>> repeats;
  for (const auto& [name, recipe] : recipes["clips"].items()) {
    if (!recipe.is_object() || !recipe.contains("repeat")) continue;
    if (!recipe["repeat"].is_boolean()) {
      problem = file.string() + ": clips." + name + ".repeat: not true or false";
      return {};
    }
    if (recipe["repeat"].get<bool>()) repeats.insert(name);
  }
  return repeats;
}

}  // namespace engine
