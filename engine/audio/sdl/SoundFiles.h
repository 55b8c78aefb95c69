#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// Where a clip's sound lives: <dir>/<clip name>.ogg, else <dir>/<clip name>.wav. Clip names come
// from content, so a name that could leave the folder (a slash, a leading dot, a control
// character) or is empty never names a file.
bool soundFileNameAllowed(std::string_view clipName);
std::optional<std::filesystem::path> findSoundFile(const std::filesystem::path& dir,
                                                   std::string_view clipName);

}  // namespace engine
