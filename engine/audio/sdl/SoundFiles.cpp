#include "engine/audio/sdl/SoundFiles.h"

#include <algorithm>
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

}  // namespace engine
