#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/ScriptMode.h"
#include "app/script/ScriptParser.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/MemoryStore.h"

// Scripts run against a small engine (an in-memory store, a fixed clock, a few objects) with every
// headless command: any text must pass, fail or be refused, never crash.
namespace {

// Past these a run only measures the clock: a script may wait as long as it likes, and every
// frame at a huge time scale owes millions of empty fixed steps.
constexpr int kFrameBudget = 2000;
constexpr float kMaxTimeScale = 100;

struct OutOfBudget {};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const app::ParsedScript script = app::parseScript(text);
  engine::Engine engine(engine::Engine::Options{.seed = 1, .echoLog = false});
  engine.provide<engine::SettingsStore>(std::make_shared<engine::MemoryStore>());
  engine.wallClock().setFixed(engine::DateTime{2026, 3, 14, 12, 0, 0});
  auto& hud = engine.createObject("HUD");
  engine.createObject("Button", &hud);
  app::ScriptRunner runner;
  app::addHeadlessCommands(runner);
  int frames = 0;
  runner.setFrameRunner([&frames](engine::Engine& e, float seconds) {
    if (++frames > kFrameBudget || e.clock().timeScale() > kMaxTimeScale) throw OutOfBudget{};
    e.frame(seconds);
  });
  std::ostringstream out;
  try {
    const int rc = runner.run(script, "fuzz.r62", engine, out);
    if (rc != app::ScriptRunner::kPassed && rc != app::ScriptRunner::kFailed &&
        rc != app::ScriptRunner::kInvalid)
      __builtin_trap();
  } catch (const OutOfBudget&) {
  }
  return 0;
}
