#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// The headless demo: loads the gameplay scene for the stored mode and level and lets the level
// player play it, printing a progress line every few seconds of game time and a last line with
// the outcome. `frameLimit` frames of the player's step stop it early. Returns the exit code: 0
// for a win or a run stopped by the frame limit, 1 for a failed or stuck level.
int runHeadlessDemo(engine::Engine& engine, std::optional<uint64_t> frameLimit, std::ostream& out);

}  // namespace app
