#pragma once

#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// Runs the engine headless for `frames` frames of 1/60 s and prints a progress line; proves
// the build, the store and the frame loop work on this machine. Returns the exit code.
int runSmoke(engine::Engine& engine, int frames, std::ostream& out);

}  // namespace app
