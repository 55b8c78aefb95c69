#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// A sprite's picture is `<folder>/<name>.png`. A name that could leave the folder (a slash or
// backslash, a leading dot, a control character) or is empty names no file.
bool spriteNameAllowed(std::string_view name);
std::filesystem::path spriteFile(const std::filesystem::path& folder, std::string_view name);

}  // namespace engine
