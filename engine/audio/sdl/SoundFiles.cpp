/*
 * Finds the sound file for a clip name and reads which clips repeat. Names are checked before they
 * are joined to the folder, and a refused name or a missing file gives an empty result.
 */
#include "engine/audio/sdl/SoundFiles.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/content/ContentNode.h"
#include "engine/core/ReadFile.h"

namespace engine {

bool soundFileNameAllowed(std::string_view clipName) {
  if (clipName.empty() || clipName.front() == '.') return false;
  return std::none_of(clipName.begin(), clipName.end(), [](char c) {
    // Without the cast, bytes of 0x80 and up would be negative where char is signed and count as
    // control characters.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::optional<std::filesystem::path> findSoundFile(const std::filesystem::path& dir,
                                                   std::string_view clipName) {
  if (!soundFileNameAllowed(clipName)) return std::nullopt;
  for (const char* extension : {".ogg", ".wav"}) {
    std::filesystem::path file = dir / (std::string(clipName) + extension);
    std::error_code ec;
    // With `ec` a failed check does not throw; it counts as no file, and the next extension is
    // tried.
    if (std::filesystem::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

std::set<std::string, std::less<>> repeatingSounds(const std::filesystem::path& dir,
                                                   std::string& problem) {
  const std::filesystem::path file = dir / "recipes.json";
  std::set<std::string, std::less<>> repeats;
  try {
    const ContentNode clips =
        ContentNode::parse(readFileWhole(file, kContentFileLimit), file.string()).child("clips");
    // The recipes belong to the sound generator: only "repeat" matters here, the rest is its own.
    for (const std::string& name : clips.keys()) {
      const ContentNode recipe = clips.field(name);
      if (recipe.isObject() && recipe.flag("repeat", false)) repeats.insert(name);
    }
  } catch (const FileReadError& e) {
    // A missing recipes file is normal and leaves `problem` untouched.
    if (!e.missing()) problem = e.what();
    return {};
  } catch (const ContentError& e) {
    problem = e.what();
    // Names gathered before the error are dropped too, so one bad "repeat" value means no clip
    // repeats.
    return {};
  }
  return repeats;
}

}  // namespace engine
