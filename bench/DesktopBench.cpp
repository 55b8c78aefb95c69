// Whole desktop frames on software GL: the engine's frame, the 3D view, the interface and the
// swap, as the player's window runs them, in city mode with the bus driving; then, in the same
// window and run, the bare reference: the same triangles drawn by a minimal GL program.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "MinimalGlReference.h"
#include "app/Desktop.h"
#include "app/GameSetup.h"
#include "app/bot/Autopilot.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/render/Gl.h"
#include "engine/render/SceneRenderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "game/scenes/HudPaths.h"
#include "game/shared/SceneNumbers.h"
#include "game/state/GameConstants.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCityMode = 4;
// A long straight street with no stop of level 1 on it: the bus drives the whole measurement.
constexpr const char* kStart = "Spawn_B1_B2";
constexpr const char* kGoal = "Stop_B4_B5";
// Frames after the measured ones that time the interface on its own.
constexpr int kTimedInterfaceFrames = 200;

// A directory of its own for the local services' files, gone afterwards.
struct ScratchDir {
  std::filesystem::path path = std::filesystem::temp_directory_path() /
                               ("route62-bench-desktop-" + std::to_string(getpid()));
  ScratchDir() { std::filesystem::create_directories(path); }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

bool click(engine::Engine& e, const char* path) {
  engine::SceneObject* o = e.findAny(path);
  auto* button = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
  return button != nullptr && button->click();
}

// Clicks the button as soon as it takes a click, within `seconds` of frames.
bool clickWhenReady(app::DesktopSession& desktop, engine::Engine& e, const char* path,
                    double seconds) {
  for (double waited = 0; waited < seconds; waited += kFrame) {
    if (click(e, path)) return true;
    desktop.frame(kFrame);
  }
  return false;
}

// City mode level 1 at 1280 x 720: the objective confirmed, the engine started, the bus put on a
// long street and driven along it by the autopilot. glFinish makes each frame's software
// rendering count in full.
void BM_DesktopCityFrame(benchmark::State& state, const char* shadows) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const ScratchDir data;
  engine::Engine e(engine::Engine::Options{.seed = 62});
  e.provide<engine::SettingsStore>(std::make_shared<engine::MemoryStore>());
  std::ostringstream err;
  app::GameSetup setup;
  setup.dataDir = data.path;
  setup.contentDir = app::builtInContentDir();
  setup.desktop = true;
  setup.cacheDir = data.path / "cache";
  setup.shippedNavMeshDir = app::builtInNavMeshDir();
  if (!app::setUpGame(e, setup, err)) {
    state.SkipWithError(err.str().c_str());  // content that does not load: nothing to measure
    return;
  }
  auto& settings = engine::settings(e);
  settings.setInt(game::GameConstants::currentMode, kCityMode);
  settings.setInt(game::GameConstants::currentLevel, 0);
  e.scenes().load(game::kGameplaySceneNumber);

  app::DesktopOptions options;
  options.window = {.title = "bench", .width = 1280, .height = 720, .vsync = false};
  options.contentDir = app::builtInContentDir();
  options.configDir = data.path;  // the defaults, not this machine's player's bindings
  if (*shadows != '\0') options.shadows = shadows;
  std::string problem;
  const int rc = app::driveDesktop(e, options, err, [&](app::DesktopSession& desktop) {
    const bool confirmed = clickWhenReady(desktop, e, game::hud::kObjectiveOk, 10);
    const bool started = clickWhenReady(desktop, e, game::hud::kStartEngine, 3);
    engine::VehicleController* bus = app::playerBus(e);
    const engine::SceneObject* start = e.findAny(kStart);
    const engine::SceneObject* goal = e.findAny(kGoal);
    const char* missing = !confirmed         ? "the objective's OK button"
                          : !started         ? "the engine's start button"
                          : bus == nullptr   ? "the player's bus"
                          : start == nullptr ? kStart
                          : goal == nullptr  ? kGoal
                                             : nullptr;
    if (missing != nullptr) {
      problem = std::string("city mode level 1 did not start as expected: no ") + missing;
      return 1;
    }
    bus->transform().setPosition(start->transform().position());
    bus->transform().setRotation(start->transform().rotation());
    app::Autopilot pilot(e, *bus, goal->transform().position());
    for (int i = 0; i < 60; ++i) {  // up to speed first
      pilot.step();
      desktop.frame(kFrame);
    }
    const auto drive = [&] {
      if (const auto driving = pilot.step(); driving != app::Autopilot::State::Driving) {
        problem = std::string("the autopilot stopped: ") + app::Autopilot::describe(driving);
        return false;
      }
      desktop.frame(kFrame);
      glFinish();
      return true;
    };
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    for (auto _ : state)
      if (!drive()) return 1;
    const double ours = std::chrono::duration<double>(Clock::now() - begin).count();
    // The interface's own share of a frame, in frames of their own after the measured ones: the
    // finishes around it would slow those.
    desktop.timeInterface(true);
    for (int i = 0; i < kTimedInterfaceFrames; ++i)
      if (!drive()) return 1;
    desktop.timeInterface(false);
    // The same triangles, drawn bare from the same camera for as many frames.
    const engine::Camera* camera = engine::Camera::active();
    if (camera == nullptr) {
      problem = "no camera to measure the reference from";
      return 1;
    }
    const bench::MinimalGlReference reference(desktop.sceneRenderer().worldTriangles());
    const engine::Mat4 viewProj = camera->projectionMatrix() * camera->viewMatrix();
    const auto referenceBegin = Clock::now();
    for (int64_t i = 0; i < state.iterations(); ++i) {
      reference.draw(viewProj, desktop.width(), desktop.height());
      glFinish();
    }
    const double bare = std::chrono::duration<double>(Clock::now() - referenceBegin).count();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["fps"] = frames / ours;
    state.counters["bare_fps"] = frames / bare;
    state.counters["ratio"] = bare / ours;  // route62's frame rate as a share of the reference's
    state.counters["ui_ms"] = desktop.interfaceSeconds() * 1000 / kTimedInterfaceFrames;
    state.counters["triangles"] = static_cast<double>(reference.triangles());
    state.counters["kmh"] = bus->speed();
    return 0;
  });
  std::string said = err.str();
  if (!said.empty() && said.back() == '\n') said.pop_back();
  if (rc == app::kNoDisplayExit)
    state.SkipWithError(("no GL context: " + said).c_str());
  else if (rc != 0)
    state.SkipWithError((problem.empty() ? said : problem).c_str());
}
// Shadows as shipped (the content's default quality), and each quality by name.
BENCHMARK_CAPTURE(BM_DesktopCityFrame, default, "")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DesktopCityFrame, off, "off")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_DesktopCityFrame, high, "high")
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
