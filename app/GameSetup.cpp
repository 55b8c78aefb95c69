/*
 * Turns a bare engine into the game: setUpGame puts in services, content, scenes and controls, and
 * loadFirstScene then chooses what to open. A chosen level is not passed to the scene but left in
 * the settings store first. The folder finders start from the running binary's path, so a moved
 * tree still finds its files.
 */
#include "app/GameSetup.h"

#include "app/InputRoutes.h"
#include "app/PlayerControls.h"
#include "app/bot/AutopilotTuning.h"
#include "engine/content/ContentError.h"
#include "engine/nav/NavMesh.h"
#include "engine/store/SettingsStore.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/services/ServiceContent.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "platform/Platform.h"

namespace app {

namespace {

// A folder counts as content when it has modes.json. With the error_code an unreadable path is a
// plain no instead of an exception.
bool holdsContent(const std::filesystem::path& dir) {
  std::error_code ec;
  return std::filesystem::is_regular_file(dir / "modes.json", ec);
}

}  // namespace

std::filesystem::path builtInContentDir() {
  // Installed: <prefix>/bin/route62 beside <prefix>/share/route62, wherever the tree was moved.
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const auto beside = exe.parent_path().parent_path() / ROUTE62_RELATIVE_CONTENT_DIR;
    if (holdsContent(beside)) return beside;
  }
  // Run from the build tree: the sources it was built from; else where it was to be installed.
  if (holdsContent(ROUTE62_CONTENT_DIR)) return ROUTE62_CONTENT_DIR;
  // Returned without a check: if it holds no content either, loading from it reports the problem.
  return ROUTE62_INSTALLED_CONTENT_DIR;
}

std::filesystem::path builtInNavMeshDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  // Empty means no shipped meshes, just as GameSetup reads the field.
  if (ec) return {};
  return exe.parent_path().parent_path() / ROUTE62_RELATIVE_NAVMESH_DIR;
}

void storeStartLevel(engine::Engine& engine, int mode, int level) {
  auto& settings = engine::settings(engine);
  settings.setInt(game::GameConstants::currentMode, mode);
  // Callers count levels from 1 and the store from 0, so level 3 is stored as 2.
  if (!game::modeInfo(mode).freeRoaming)
    settings.setInt(game::GameConstants::currentLevel, level - 1);
}

bool storeChosenLevel(engine::Engine& engine, const CommandLine& options) {
  // A level without a mode is ignored here; a mode without a level starts at level 1.
  if (!options.mode) return false;
  storeStartLevel(engine, *options.mode, options.level.value_or(1));
  return true;
}

void loadFirstScene(engine::Engine& engine, const CommandLine& options) {
  // The level is stored while the argument is worked out, so the settings are in place before the
  // scene load begins.
  engine.scenes().load(storeChosenLevel(engine, options) ? game::kGameplaySceneNumber : 0);
}

bool setUpGame(engine::Engine& engine, const GameSetup& setup, std::ostream& err) {
  try {
    platform::installLocal(engine, {.dataDir = setup.dataDir, .desktop = setup.desktop});
    // Without this test an empty cacheDir would turn into the relative folder "navmesh" under the
    // working directory.
    if (!setup.cacheDir.empty())
      engine.service<engine::NavMesh>().tileCache().setDirectory(setup.cacheDir / "navmesh");
    engine.service<engine::NavMesh>().tileCache().setShippedDirectory(setup.shippedNavMeshDir);
    const auto services =
        game::ServiceContent::load(setup.contentDir / game::ServiceContent::kFileName);
    game::registerSplashScene(engine, services);
    auto content =
        std::make_shared<const game::GameContent>(game::loadGameContent(setup.contentDir));
    game::registerMenuScene(engine, services.textOf("MainMenuSceneName"), content,
                            services.nativeAdId);
    game::registerGameScenes(engine, *content);
    InputRoutes::install(engine, setup.contentDir);
    AutopilotTuning::install(engine, setup.contentDir);
    // An empty configDir is handed on empty for the same reason: joined with the file name it
    // would mean a bindings.json in the working directory.
    return installPlayerControls(
        engine, setup.contentDir,
        setup.configDir.empty() ? setup.configDir : setup.configDir / "bindings.json", err);
  } catch (const engine::ContentError& e) {
    err << "route62: content: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "route62: " << e.what() << "\n";
  }
  // What was installed before the exception stays in the engine, so after false the engine is only
  // half set up.
  return false;
}

}  // namespace app
