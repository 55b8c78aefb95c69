#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Visual.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace {

using engine::Vec3;
using engine::Visual;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBlocks = 18;   // 18 x 18 blocks of one building each, minus a park: 323
constexpr float kBlock = 30;  // metres from street to street
constexpr float kRoad = 8;

void addVisual(engine::Engine& e, Visual::Shape shape, Vec3 position, Vec3 size,
               engine::Color color) {
  auto& o = e.createObject("v");
  o.transform().setPosition(position);
  o.addComponent<Visual>(shape, size, color);
}

// A city of the size the game's city mode drives through: buildings on a grid of blocks, a road
// strip along every street, a bus and some boxes of street furniture.
void buildCity(engine::Engine& e) {
  addVisual(e, Visual::Shape::Plane, {0, 0, 0}, {1200, 0, 1200}, {0.35f, 0.5f, 0.3f, 1});
  const float extent = kBlocks * kBlock;
  for (int i = 0; i < kBlocks; ++i) {
    const float at = -extent / 2 + (static_cast<float>(i) + 0.5f) * kBlock;
    addVisual(e, Visual::Shape::RoadStrip, {at - kBlock / 2, 0.02f, 0}, {kRoad, 0, extent},
              {1, 1, 1, 1});
    addVisual(e, Visual::Shape::RoadStrip, {0, 0.03f, at - kBlock / 2}, {kRoad, 0, extent},
              {1, 1, 1, 1});
    for (int j = 0; j < kBlocks; ++j) {
      if (i == kBlocks / 2 && j == kBlocks / 2) continue;  // the park
      const float x = at;
      const float z = -extent / 2 + (static_cast<float>(j) + 0.5f) * kBlock;
      const float height = 6 + static_cast<float>(e.random().range(0, 30));
      const float shade = 0.5f + e.random().range(0.0f, 0.4f);
      addVisual(e, Visual::Shape::Box, {x, height / 2, z}, {kBlock - kRoad - 4, height, 18},
                {shade, shade * 0.95f, shade * 0.9f, 1});
    }
  }
  // Street furniture along the bus's street: posts and trees.
  for (int k = 0; k < 40; ++k) {
    const float z = static_cast<float>(k) * 6 - 120;
    addVisual(e, Visual::Shape::Cylinder, {-kBlock / 2 + 5.5f, 1.5f, z}, {0.3f, 3, 0.3f},
              {0.3f, 0.3f, 0.3f, 1});
    addVisual(e, Visual::Shape::Sphere, {-kBlock / 2 - 5.5f, 2.5f, z}, {2.5f, 2.5f, 2.5f},
              {0.2f, 0.5f, 0.2f, 1});
  }
  addVisual(e, Visual::Shape::Box, {-kBlock / 2, 1.6f, 0}, {2.5f, 3.2f, 11}, {1, 0.8f, 0.1f, 1});
}

struct Setup {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::SceneRenderer> renderer;
};

bool open(benchmark::State& state, Setup& s) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  s.window = engine::Window::open(
      {.title = "bench", .width = kWidth, .height = kHeight, .vsync = false}, error);
  if (!s.window) {
    state.SkipWithError(("no GL context: " + error).c_str());
    return false;
  }
  s.engine = std::make_unique<engine::Engine>(engine::Engine::Options{.seed = 62});
  s.engine->service<engine::Screen>().resize(kWidth, kHeight);
  s.renderer = std::make_unique<engine::SceneRenderer>();
  buildCity(*s.engine);
  return true;
}

// Frames of the city from the chase camera's place behind the bus, shadow map size as the
// argument (0: no shadows). glFinish makes each frame's software rendering count in full.
void BM_CityFrame(benchmark::State& state) {
  Setup s;
  if (!open(state, s)) return;
  s.renderer->settings.shadowMapSize = static_cast<int>(state.range(0));
  auto& cam = s.engine->createObject("Camera");
  cam.transform().setPosition({-kBlock / 2, 5, -14});
  cam.transform().lookAt({-kBlock / 2, 1.5f, 10});
  cam.addComponent<engine::Camera>();
  engine::SceneRenderer::FrameStats stats;
  for (auto _ : state) {
    s.engine->frame(1.0f / 60);
    stats = s.renderer->render(*s.engine, kWidth, kHeight);
    glFinish();
    s.window->swap();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["visuals"] = stats.visuals;
  state.counters["drawCalls"] = stats.drawCalls;
  s.renderer.reset();
}
BENCHMARK(BM_CityFrame)->Arg(2048)->Arg(1024)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole city from above: every building on screen at once.
void BM_CityFrameFromAbove(benchmark::State& state) {
  Setup s;
  if (!open(state, s)) return;
  auto& cam = s.engine->createObject("Camera");
  cam.transform().setPosition({0, 260, -330});
  cam.transform().lookAt({0, 0, 0});
  cam.addComponent<engine::Camera>().farPlane = 2000;
  for (auto _ : state) {
    s.engine->frame(1.0f / 60);
    s.renderer->render(*s.engine, kWidth, kHeight);
    glFinish();
    s.window->swap();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  s.renderer.reset();
}
BENCHMARK(BM_CityFrameFromAbove)->Unit(benchmark::kMillisecond)->UseRealTime();

// A HUD's worth of overlay on top: 40 panels and 30 lines of text.
void BM_OverlayHud(benchmark::State& state) {
  Setup s;
  if (!open(state, s)) return;
  std::string error;
  auto font = engine::FontAtlas::load(ROUTE62_CONTENT_DIR "/fonts/DejaVuSans.ttf", error);
  if (!font) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Overlay2D overlay(*font);
  for (auto _ : state) {
    overlay.begin(kWidth, kHeight);
    for (int i = 0; i < 40; ++i)
      overlay.rect({static_cast<float>(i % 8) * 150, static_cast<float>(i / 8) * 120, 140, 100},
                   {0, 0, 0, 0.4f});
    for (int i = 0; i < 30; ++i)
      overlay.text("Coins 1250  Fuel 62  Level 7", {20, static_cast<float>(i) * 22 + 10}, 20,
                   {1, 1, 1, 1});
    overlay.end();
    glFinish();
  }
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  s.renderer.reset();
}
BENCHMARK(BM_OverlayHud)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
