#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Where a clip's sound lives: <dir>/<clip name>.ogg, else <dir>/<clip name>.wav. Clip names come
// from content, so a name that could leave the folder (a slash, a leading dot, a control
// character) or is empty never names a file.
bool soundFileNameAllowed(std::string_view clipName);
std::optional<std::filesystem::path> findSoundFile(const std::filesystem::path& dir,
                                                   std::string_view clipName);

// The clips whose sound file is a seamless loop shorter than the clip, played round and round
// for the clip's length: those with "repeat": true in the generator's recipes file
// (<dir>/recipes.json). No file: none. A broken file gives none and sets `problem` to
// "FILE: PLACE: PROBLEM".
std::set<std::string, std::less<>> repeatingSounds(const std::filesystem::path& dir,
                                                   std::string& problem);

}  // namespace engine
