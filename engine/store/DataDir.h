#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The settings store's file name inside the data directory.
inline constexpr std::string_view kSettingsFileName = "settings.db";

// $XDG_DATA_HOME/route62 when that is set to an absolute path, else $HOME/.local/share/route62.
// Throws std::runtime_error when neither is available.
std::filesystem::path defaultDataDir();

}  // namespace engine
