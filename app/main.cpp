#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/OpenStore.h"
#include "app/ScriptMode.h"
#include "app/SmokeRun.h"
#include "engine/core/Engine.h"

namespace {
constexpr int kUsageError = 2;
constexpr int kStoreError = 3;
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

  auto store = app::openPlayerStore(options, std::cerr);
  if (!store) return kStoreError;

  const uint64_t seed =
      options.seed
          ? *options.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  engine::Engine engine(engine::Engine::Options{.seed = seed, .echoLog = true});
  engine.provide<engine::SettingsStore>(std::shared_ptr<engine::SettingsStore>(std::move(store)));
  if (options.script) return app::runScriptFile(*options.script, engine, std::cout);
  return app::runSmoke(engine, options.frames, std::cout);
}
