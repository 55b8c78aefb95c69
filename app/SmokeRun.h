#pragma once

#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// Runs the game headless for `frames` frames of 1/60 s, then says where it got to. Returns the
// exit code.
int runSmoke(engine::Engine& engine, int frames, std::ostream& out);

}  // namespace app
