/*
 * Builds the picture path for a sprite name and tests names separately; spriteFile does no check
 * itself.
 */
#include "engine/ui/SpriteFiles.h"

#include <algorithm>
#include <string>

namespace engine {

bool spriteNameAllowed(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    // Where char is signed, bytes above 0x7f would be negative and count as control characters
    // without the cast.
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
  });
}

std::filesystem::path spriteFile(const std::filesystem::path& folder, std::string_view name) {
  return folder / (std::string(name) + ".png");
}

}  // namespace engine
