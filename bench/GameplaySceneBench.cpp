// Gameplay scene figures: loading the scene with its environment, and frames of a running level.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "BareReference.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/WaypointMover.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/state/GameConstants.h"

namespace {

constexpr float kFrame = 1.0f / 60;

const game::GameContent& content() {
  static const game::GameContent c = game::loadGameContent(R62_CONTENT_DIR);
  return c;
}

// A fresh engine with the game's scenes (of `c`, the shipped content unless given), set to play
// `mode`, `level`.
std::unique_ptr<engine::Engine> newEngine(int mode, int level,
                                          const game::GameContent& c = content()) {
  auto e = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = 7});
  auto& store = e->provide<engine::SettingsStore>(std::make_shared<engine::MemoryStore>());
  store.setInt(game::GameConstants::currentMode, mode);
  store.setInt(game::GameConstants::currentLevel, level);
  e->scenes().registerScene(1, "MainMenu", [](engine::Engine&) {});
  game::registerGameScenes(*e, c);
  return e;
}

void click(engine::Engine& e, const char* path) {
  e.find(path)->getComponent<engine::Button>()->click();
}

// From asking for the gameplay scene to its environment loaded and the navigation mesh built:
// the scene builds in the first frame, the environment in the second, the mesh in its start.
// `navmesh` 0 builds the mesh; 1 takes its tiles from a cache directory warmed by the first run,
// as the user's cache serves a level the bake did not cover; 2 from the meshes the build baked,
// as on every run of an installed game, the first one included.
void BM_LoadGameplayScene(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const bool cached = state.range(1) == 1;
  const bool baked = state.range(1) == 2;
  const std::filesystem::path cacheDir =
      std::filesystem::temp_directory_path() / ("route62-bench-navcache-" + std::to_string(mode));
  std::filesystem::remove_all(cacheDir);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = newEngine(mode, 0);
    if (cached) e->service<engine::NavMesh>().tileCache().setDirectory(cacheDir);
    if (baked) e->service<engine::NavMesh>().tileCache().setShippedDirectory(R62_BAKED_NAVMESH_DIR);
    state.ResumeTiming();
    e->scenes().load(2);
    e->runFrames(3, kFrame);
    benchmark::DoNotOptimize(e->service<engine::NavMesh>().polygonCount());
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(e->objectCount());
    state.counters["navPolygons"] = e->service<engine::NavMesh>().polygonCount();
    state.counters["tilesBuilt"] = e->service<engine::NavMesh>().rebuiltTileCount();
    e.reset();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(cacheDir);
}
BENCHMARK(BM_LoadGameplayScene)
    ->ArgsProduct({{0, 4}, {0, 1, 2}})
    ->ArgNames({"mode", "navmesh"})
    ->Unit(benchmark::kMillisecond);

// A level (level 1 of passenger transport unless asked) started, the objective confirmed and the
// engine running.
std::unique_ptr<engine::Engine> runningLevel(int mode = 0, int level = 0,
                                             const game::GameContent& c = content()) {
  auto e = newEngine(mode, level, c);
  e->scenes().load(2);
  e->runFor(2.5, kFrame);
  // The objective types itself out before its button shows: confirm it as the button would.
  game::GameplayController::instance->OkButtonPressed();
  e->runFor(0.3, kFrame);
  click(*e, game::hud::kStartEngine);
  e->runFor(0.2, kFrame);
  return e;
}

// One frame with the bus driving at full throttle along a hill road with no stop on it.
void BM_FrameBusDriving(benchmark::State& state) {
  auto e = runningLevel();
  const auto* road = content().environments.at("Hillway_Day").anchor("Spawn_C_D");
  auto& bus = game::GameplayController::instance->bus->transform();
  bus.setPosition(road->position);
  bus.setEulerAngles({0, road->yaw, 0});
  e->find(game::hud::kGasPedal)->getComponent<engine::Pedal>()->press();
  e->runFor(2, kFrame);
  for (auto _ : state)
    e->frame(kFrame);
  auto* vehicle = game::GameplayController::instance->vehicle();
  state.counters["kmh"] = vehicle != nullptr ? vehicle->speed() : 0;
}
BENCHMARK(BM_FrameBusDriving)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The shipped content with `walkers` passengers waiting at the first stop of level 1 of
// passenger transport (spawn places for them, in further rows behind the shipped ones, and
// figures enough: a stop seats one figure per place).
game::GameContent withWalkers(int walkers) {
  game::GameContent c = content();
  auto& anchors = c.gameplay.spawnAnchors;
  const size_t rows = anchors.size();
  while (anchors.size() < static_cast<size_t>(walkers))
    anchors.push_back(anchors[anchors.size() - rows] + engine::Vec3{1.6f, 0, 0});
  auto& figures = c.gameplay.tourists;
  const size_t kinds = figures.size();
  while (figures.size() < static_cast<size_t>(walkers))
    figures.push_back(figures[figures.size() - kinds]);
  for (auto& leg : c.modes.at(0).levels.at(0).legs)
    if (leg.passengers > 0) {
      leg.passengers = walkers;
      break;
    }
  return c;
}

// One frame at the first stop with the doors open and the passengers walking into the bus.
void BM_FramePassengersWalking(benchmark::State& state) {
  const game::GameContent c = withWalkers(static_cast<int>(state.range(0)));
  auto e = runningLevel(0, 0, c);
  auto& gc = *game::GameplayController::instance;
  auto& level = *game::LevelController::instance;
  // Put the bus at the stop: the arrival takes it from there.
  gc.bus->transform().setPosition(level.innerLevel[0].parking->transform().position());
  gc.bus->transform().setRotation(level.innerLevel[0].parking->transform().rotation());
  e->runFor(3.5, kFrame);
  click(*e, game::hud::kOpenDoors);
  e->runFor(0.2, kFrame);
  int walking = 0;
  for (const auto* mover : e->findObjectsOfType<engine::WaypointMover>())
    walking += mover->moving() ? 1 : 0;
  state.counters["walking"] = walking;  // when the measured frames begin
  for (auto _ : state)
    e->frame(kFrame);
  state.counters["seated"] = gc.busController()->passengersInTheBus;
}
BENCHMARK(BM_FramePassengersWalking)
    ->Arg(3)
    ->Arg(8)
    ->Arg(16)
    ->ArgName("walkers")
    ->Iterations(60)
    ->Unit(benchmark::kMicrosecond);

// One frame of a city level (`level` from 1) with the bus driving off at full throttle, and the
// same frame of the bare reference: the same Bullet world stepped at the same rate with one
// Detour path query, measured in the same run. `ratio` is route62 over the reference.
void BM_FrameCity(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  auto e = runningLevel(4, level - 1);
  auto& gc = *game::GameplayController::instance;
  e->find(game::hud::kGasPedal)->getComponent<engine::Pedal>()->press();
  e->runFor(1, kFrame);
  const engine::Vec3 from = gc.bus->transform().position();
  const engine::Vec3 to =
      game::LevelController::instance->innerLevel[0].parking->transform().position();
  bench::BareReference bare(*e, gc.vehicle(), from, to);
  using Clock = std::chrono::steady_clock;
  const auto begin = Clock::now();
  for (auto _ : state)
    e->frame(kFrame);
  const double ours = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
  const auto bareBegin = Clock::now();
  for (int64_t i = 0; i < state.iterations(); ++i)
    bare.frame(kFrame);
  const double reference =
      std::chrono::duration<double, std::micro>(Clock::now() - bareBegin).count();
  const auto n = static_cast<double>(state.iterations());
  state.counters["bare_us"] = reference / n;
  state.counters["ratio"] = ours / reference;
  state.counters["objects"] = bare.objects();
}
BENCHMARK(BM_FrameCity)
    ->Arg(1)
    ->Arg(3)
    ->ArgName("level")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
