#pragma once

#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// Starts the game at its first scene and runs it headless for `frames` frames of 1/60 s, then
// says where it got to. Returns the exit code.
int runSmoke(engine::Engine& engine, int frames, std::ostream& out);

}  // namespace app
