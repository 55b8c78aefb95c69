#pragma once

#include <filesystem>

#include "game/state/ModeTable.h"

namespace game {

// Reads modes.json, the table of the game's modes in mode-number order; throws
// engine::ContentError naming file, place and problem. Checks the table on its own: the caps fit
// the level counts, every unlock names another mode, each role is played by exactly one mode.
ModeTable loadModes(const std::filesystem::path& file);

}  // namespace game
