#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "app/OpenStore.h"
#include "app/ScriptMode.h"
#include "app/SmokeRun.h"
#include "engine/core/Engine.h"
#include "engine/store/DataDir.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kStoreError = 3;
constexpr int kContentError = 4;
}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = app::parseCommandLine(args);
  if (!parsed.error.empty()) {
    std::cerr << "route62: " << parsed.error << "\n" << app::usage();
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
  if (!options.headless)
    std::cerr << "route62: the desktop window is not built yet; running headless\n";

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
  engine.provide<engine::SettingsStore>(std::shared_ptr<engine::SettingsStore>(std::move(store)));
  const app::GameSetup setup{dataDir, options.contentDir.value_or(app::builtInContentDir()), false};
  if (!app::setUpGame(engine, setup, std::cerr)) return kContentError;
  if (options.script) return app::runScriptFile(*options.script, engine, std::cout);
  return app::runSmoke(engine, options.frames, std::cout);
}
