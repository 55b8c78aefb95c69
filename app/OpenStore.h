#pragma once

#include <filesystem>
#include <memory>
#include <ostream>

#include "engine/store/SettingsStore.h"

namespace app {

// Opens the player's settings store in the data directory. A damaged store is reported on `err`
// and yields null unless the command line agreed to start anew; then the damaged file is kept
// aside and its new place is reported.
std::unique_ptr<engine::SettingsStore> openPlayerStore(const std::filesystem::path& dataDir,
                                                       bool startAnewIfDamaged, std::ostream& err);

}  // namespace app
