#pragma once

#include <filesystem>
#include <ostream>

#include "app/CommandLine.h"
#include "engine/core/Engine.h"

namespace app {

struct GameSetup {
  std::filesystem::path dataDir;     // the player's files and the local services' files
  std::filesystem::path contentDir;  // the game's content files
  bool desktop = false;
  // Files the game can make again (navigation meshes); empty: none kept.
  std::filesystem::path cacheDir;
  // Navigation meshes baked when the game was built, only read; empty: none.
  std::filesystem::path shippedNavMeshDir;
  // Where the player's bindings.json is read and written; empty: none (the defaults alone).
  std::filesystem::path configDir;
};

// Installs the device services, loads the content and registers every scene of the game. A
// content or service file that cannot be used is reported on `err` (file, place, problem) and
// gives false; nothing is loaded yet either way.
bool setUpGame(engine::Engine& engine, const GameSetup& setup, std::ostream& err);

// The content folder this build was made with (overridden by --content-dir).
std::filesystem::path builtInContentDir();
// Where the build (or the installed game) keeps its baked navigation meshes: beside the binary,
// as <prefix>/share/route62/navmesh, in the build tree as in an installed tree.
std::filesystem::path builtInNavMeshDir();

// Stores `level` (from 1) of `mode` as the one to play, as the menu does before starting it; a
// free-roaming mode keeps the stored level, as the menu leaves it.
void storeStartLevel(engine::Engine& engine, int mode, int level);
// With --mode, stores the chosen level (storeStartLevel); whether the command line chose one.
bool storeChosenLevel(engine::Engine& engine, const CommandLine& options);
// The menu, or with --mode the chosen level as the menu would start it.
void loadFirstScene(engine::Engine& engine, const CommandLine& options);

}  // namespace app
