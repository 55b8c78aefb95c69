/*
 * Bakes navigation meshes by playing the levels. A first engine loads the content so the options
 * can be checked and the levels listed; then each level gets a fresh engine whose tile cache
 * points at the output folder, and the headless demo drives it for a fixed number of frames. The
 * mesh files are what that play leaves in the cache.
 */
#include "app/NavBake.h"

#include <stdlib.h>

#include <memory>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "app/GameSetup.h"
#include "app/HeadlessDemo.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/MemoryStore.h"
#include "game/state/ModeTable.h"

namespace app {
namespace {

// The autopilot's frames (of 1/30 s) each level plays: long enough for every shipped level's
// objective to be confirmed and its furniture to come out.
constexpr uint64_t kFramesPerLevel = 600;
// One fixed seed for every engine, so that a repeated bake starts from the same random state.
constexpr uint64_t kSeed = 62;

// The ad network and analytics stand-ins write their files here, not into the player's folder.
class ScratchDir {
 public:
  // mkdtemp writes the real name over the X's in place, hence the named, writable string. On
  // failure path_ stays empty, which bakeNavMeshes checks.
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "route62-bake-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the folder while the other object still uses it.
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

std::unique_ptr<engine::Engine> newEngine(const GameSetup& setup, std::ostream& err) {
  auto engine = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = kSeed});
  // Settings kept in memory: the bake's choice of levels does not reach the player's stored
  // progress, and each engine starts with empty settings.
  engine->provide<engine::SettingsStore>(std::make_shared<engine::MemoryStore>());
  if (!setUpGame(*engine, setup, err)) return nullptr;
  return engine;
}

// The paths are gathered first and removed afterwards, because it is unspecified whether a
// directory iterator notices files deleted while it walks. Files with other extensions stay.
void removeMeshFiles(const std::filesystem::path& dir) {
  std::error_code ec;
  std::vector<std::filesystem::path> old;
  for (const auto& f : std::filesystem::directory_iterator(dir, ec))
    if (f.path().extension() == ".navtiles") old.push_back(f.path());
  for (const auto& f : old)
    std::filesystem::remove(f, ec);
}

}  // namespace

int bakeNavMeshes(const CommandLine& options, const std::filesystem::path& contentDir,
                  std::ostream& out, std::ostream& err) {
  const std::filesystem::path& dir = *options.bakeNavMeshes;
  const ScratchDir scratch;
  if (scratch.path().empty()) {
    err << "route62: --bake-navmesh: cannot make a scratch directory\n";
    return 4;
  }
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir, ec)) {
    err << "route62: --bake-navmesh: " << dir.string() << ": not a directory I can write\n";
    return 2;
  }
  // The cache directory is the bake's output; nothing shipped is consulted.
  GameSetup setup;
  setup.dataDir = scratch.path();
  setup.contentDir = contentDir;

  std::vector<std::pair<int, int>> levels;  // mode, level from 1
  {
    // This engine serves only to load the content for the checks and the list; it is gone before
    // the first level is played.
    auto first = newEngine(setup, err);
    if (!first) return 4;
    if (const std::string e = modeError(options, game::modeTable()); !e.empty()) {
      err << "route62: " << e << "\n";
      return 2;
    }
    const game::ModeTable& modes = game::modeTable();
    for (int mode = 0; mode < modes.count(); ++mode) {
      if (options.mode && mode != *options.mode) continue;
      // Free roaming has no levels to go through, so one run stands for it: without --mode and
      // --level, two modes of 5 levels and a free-roaming one give 11 runs.
      const int count = modes[mode].freeRoaming ? 1 : modes.levelsOf(mode);
      for (int level = 1; level <= count; ++level)
        if (!options.level || level == *options.level) levels.emplace_back(mode, level);
    }
  }
  // Done only after the options have passed, so a wrong mode does not cost the old meshes. Left in
  // place, they would also be counted at the end.
  removeMeshFiles(dir);
  for (const auto& [mode, level] : levels) {
    auto engine = newEngine(setup, err);
    if (!engine) return 4;
    // Set here and not through setup.cacheDir, which would put the files into a navmesh folder
    // below dir.
    engine->service<engine::NavMesh>().tileCache().setDirectory(dir);
    storeStartLevel(*engine, mode, level);
    std::ostringstream progress;  // the demo's lines are of no use here
    // 600 frames of 1/30 s are 20 s of game time, so running out of frames is an expected end and
    // the exit code is not looked at. The false loads exactly the level stored above, where the
    // menu might choose another.
    runHeadlessDemo(*engine, kFramesPerLevel, progress, false);
  }
  size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir, ec))
    if (f.path().extension() == ".navtiles") ++files;
  out << "route62: baked " << files << " navigation meshes of " << levels.size() << " levels into "
      << dir.string() << "\n";
  return 0;
}

}  // namespace app
