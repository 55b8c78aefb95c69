#pragma once

#include <filesystem>
#include <ostream>

#include "engine/core/Engine.h"

namespace app {

// Runs the script file against the engine; returns the process exit code (0 passed, 1 a check
// failed, 2 the script is invalid or unreadable).
int runScriptFile(const std::filesystem::path& file, engine::Engine& engine, std::ostream& out);

}  // namespace app
