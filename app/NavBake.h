#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"

namespace app {

// --bake-navmesh DIR: builds the navigation mesh of every level of every mode (or of the level
// --mode/--level name) into DIR, as the game's own cache keeps it, so an installed game loads its
// levels without building a mesh. Each level is played by the autopilot for its first seconds,
// in which its road furniture comes out, on an engine of its own with a store in memory; earlier
// mesh files in DIR are removed first. Returns the exit code (0; 2 for a usage error; 4 for a
// content error).
int bakeNavMeshes(const CommandLine& options, const std::filesystem::path& contentDir,
                  std::ostream& out, std::ostream& err);

}  // namespace app
