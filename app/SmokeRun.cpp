#include "app/SmokeRun.h"

#include "engine/store/SettingsStore.h"

namespace app {
namespace {
constexpr const char* kRunsKey = "route62.smokeRuns";
}

int runSmoke(engine::Engine& engine, int frames, std::ostream& out) {
  auto& store = engine::settings(engine);
  const int runs = store.getInt(kRunsKey, 0) + 1;
  store.setInt(kRunsKey, runs);
  engine.runFrames(frames);
  out << "route62: headless run " << runs << " finished " << engine.clock().frameCount()
      << " frames, " << engine.clock().gameTime() << " s of game time\n";
  return 0;
}

}  // namespace app
