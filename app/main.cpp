#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AppStateRelay.h"
#include "app/CommandLine.h"
#include "app/DesktopModule.h"
#include "app/GameSetup.h"
#include "app/HeadlessDemo.h"
#include "app/LogFile.h"
#include "app/NavBake.h"
#include "app/OpenStore.h"
#include "app/ScriptMode.h"
#include "engine/core/Engine.h"
#include "engine/render/Bindings.h"
#include "engine/store/DataDir.h"
#include "engine/store/SettingsStore.h"
#include "game/presentation/ControlSettings.h"
#include "game/presentation/SoundSettings.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"
#include "game/state/StoredLevel.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kStoreError = 3;
constexpr int kContentError = 4;
// What a usage error prints under its one line, in place of the whole help.
constexpr const char* kSeeHelp = "Try 'route62 --help' for the options.\n";

// Navigation meshes are kept in the user's cache directory; a run with its own --data-dir keeps
// them there instead, so test and script runs leave the user's files alone.
std::filesystem::path cacheDir(const app::CommandLine& options,
                               const std::filesystem::path& dataDir) {
  if (options.dataDir) return dataDir / "cache";
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/')
    return std::filesystem::path(xdg) / "route62";
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
    return std::filesystem::path(home) / ".cache" / "route62";
  return {};
}

std::optional<uint64_t> demoFrames(const app::CommandLine& options) {
  if (!options.frames) return std::nullopt;
  return static_cast<uint64_t>(*options.frames);
}
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "route62: " << parsed.error << "\n" << kSeeHelp;
    return kUsageError;
  }
  const auto& options = parsed.options;
  if (options.help) {
    std::cout << app::usage();
    return 0;
  }
  if (options.version) {
    std::cout << "route62 " << ROUTE62_VERSION << "\n";
    return 0;
  }
  if (options.bakeNavMeshes)
    return app::bakeNavMeshes(options, options.contentDir.value_or(app::builtInContentDir()),
                              std::cout, std::cerr);

  std::filesystem::path dataDir;
  try {
    dataDir = options.dataDir ? *options.dataDir : engine::defaultDataDir();
  } catch (const std::exception& e) {
    std::cerr << "route62: " << e.what() << "\n";
    return kStoreError;
  }
  auto store = app::openPlayerStore(dataDir, options.resetDamagedStore, std::cerr);
  if (!store) return kStoreError;

  const uint64_t seed =
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  engine::Engine engine(engine::Engine::Options{.seed = seed, .echoLog = true});
  // The terminal shows what a player should see; the file keeps everything for bug reports.
  engine.log().setEchoLevel(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
  std::optional<app::LogFile> logFile;
  // Like the cache, the log stays inside a given data directory: a test's or a script's runs never
  // reach the player's own files.
  const auto logDir = options.dataDir ? std::optional(dataDir / "log") : app::stateDirectory();
  if (logDir) logFile.emplace(engine.log(), *logDir);
  engine.provide<engine::SettingsStore>(std::shared_ptr<engine::SettingsStore>(std::move(store)));
  // The player's bindings live in the config directory; a given data directory keeps them too.
  const std::filesystem::path configDir = options.dataDir ? dataDir : engine::configDirectory();
  const app::GameSetup setup{.dataDir = dataDir,
                             .contentDir = options.contentDir.value_or(app::builtInContentDir()),
                             .desktop = !options.headless,
                             .cacheDir = cacheDir(options, dataDir),
                             .shippedNavMeshDir = app::builtInNavMeshDir(),
                             .configDir = configDir};
  if (!app::setUpGame(engine, setup, std::cerr)) return kContentError;
  if (const std::string error = app::modeError(options, game::modeTable()); !error.empty()) {
    std::cerr << "route62: " << error << "\n" << kSeeHelp;
    return kUsageError;
  }
  // The window the player chose in the settings; headless runs keep it for the panel alone.
  game::applyStoredDisplayMode(engine);
  // A script's `app background|foreground` reaches the services as the window's focus does.
  app::relayAppState(engine);
  // Headless and script runs are simulated time: the device's clock (ad gates, daily timers)
  // follows it, from --clock or the system's time, so a run is reproducible.
  if (options.script || options.headless) {
    engine.wallClock().follow([&engine] { return engine.clock().realTime(); });
    if (options.clock) engine.wallClock().set(*options.clock);
  }
  if (options.script && options.headless) {
    game::applyStoredVolumes(engine);
    return app::runScriptFile(*options.script, engine, std::cout);
  }

  if (options.headless) {
    // The demo starts from the menu; --mode/--level pick a level directly, as on the desktop,
    // and a stored level the mode lacks falls back before the demo names it.
    const bool chosen = app::storeChosenLevel(engine, options);
    if (chosen)
      game::checkStoredLevel(engine,
                             engine::settings(engine).getInt(game::GameConstants::currentMode, 0));
    return app::runHeadlessDemo(engine, demoFrames(options), std::cout, !chosen);
  }
  const app::DesktopStart start{
      .options = options, .contentDir = setup.contentDir, .configDir = configDir};
  const int rc = app::openDesktopFace(app::desktopModulePath(), engine, start, std::cerr);
  if (rc != app::kNoDisplayExit) return rc;
  std::cerr << "route62: no display to open a window on; running headless instead\n";
  return app::runHeadlessDemo(engine, demoFrames(options), std::cout, !options.mode);
}
