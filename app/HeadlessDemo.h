#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// The headless demo: starts the stored mode's level through the main menu, as a player would (the
// stored level when the menu has it open, else the mode's next level; a fresh install: the first
// passenger level), or with `throughMenu` off loads the stored level directly (--mode/--level),
// and lets the level player play it, printing a progress line every few seconds of game time and
// a last line with the outcome. `frameLimit` frames of the player's step stop it early. Returns
// the exit code: 0 for a win or a run stopped by the frame limit, 1 for a failed or stuck level
// or a menu that would not start it.
int runHeadlessDemo(engine::Engine& engine, std::optional<uint64_t> frameLimit, std::ostream& out,
                    bool throughMenu = true);

}  // namespace app
