#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/Screen.h"
#include "engine/core/Visual.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/RibbonRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Window.h"

namespace {

using engine::Vec3;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Setup {
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<engine::SceneRenderer> scene;
  std::unique_ptr<engine::RibbonRenderer> ribbons;
  engine::MaterialTable materials;
};

// A ground plane, and the chase camera's view along a route of `total` metres through 30 m city
// blocks (a turn every block: 2 km has 66 corners), drawn with the route's scrolling arrows.
bool open(benchmark::State& state, Setup& s, float total) {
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
  s.scene = std::make_unique<engine::SceneRenderer>();
  // As the shipped graphics settings have it on software GL: no shadows, bilinear textures.
  s.scene->settings.shadowMapSize = 0;
  s.scene->settings.mipmaps = false;
  s.ribbons = std::make_unique<engine::RibbonRenderer>();
  s.ribbons->setMaterials(&s.materials);
  s.ribbons->setMipmaps(false);
  s.ribbons->setFog(s.scene->settings.fogDensity, s.scene->settings.sky);
  s.materials["route"] = {
      .tint = {1, 0.85f, 0.1f, 1}, .textureOffset = {0, 0}, .texture = "arrows"};
  auto& ground = s.engine->createObject("Ground");
  ground.addComponent<engine::Visual>(engine::Visual::Shape::Plane, Vec3{2400, 0, 2400},
                                      engine::Color{0.35f, 0.5f, 0.3f, 1});
  auto& cam = s.engine->createObject("Camera");
  cam.transform().setPosition({0, 5, -14});
  cam.transform().lookAt({0, 1.5f, 10});
  cam.addComponent<engine::Camera>().farPlane = 2000;
  std::vector<Vec3> points{{0, 0, 0}};
  for (float length = 0; length < total; length += 30) {
    const size_t i = points.size() - 1;
    const Vec3 step = i % 2 == 0 ? Vec3{0, 0, 30} : Vec3{i % 4 == 1 ? 30.0f : -30.0f, 0, 0};
    points.push_back(points.back() + step);
  }
  auto& line = s.engine->createObject("Route").addComponent<engine::LineRenderer>();
  line.width = 2;
  line.heightOffset = 1.25f;
  line.material = "route";
  line.setPositions(std::move(points));
  return true;
}

// Frames of ground with the route drawn over it, as the desktop draws them (the scene, then the
// lines, then one glFinish so the software rendering counts in full). The argument is the route's
// length in metres; 0 is the reference: the same frame without the route renderer. `route_ms` is
// the line's own time in each frame, steadier than the difference of two frame times.
void BM_RouteFrame(benchmark::State& state) {
  Setup s;
  const auto metres = static_cast<float>(state.range(0));
  if (!open(state, s, std::max(metres, 30.0f))) return;
  engine::RibbonRenderer::FrameStats stats;
  std::chrono::steady_clock::duration routeTime{};
  for (auto _ : state) {
    s.engine->frame(1.0f / 60);
    s.materials["route"].textureOffset.x = -static_cast<float>(s.engine->clock().gameTime());
    s.scene->render(*s.engine, kWidth, kHeight);
    if (metres > 0) {
      // The route's own share, set apart by a finish on each side: an upper bound, as the line
      // no longer overlaps the scene's rasterising.
      glFinish();
      const auto start = std::chrono::steady_clock::now();
      stats = s.ribbons->render(*s.engine, kWidth, kHeight);
      glFinish();
      routeTime += std::chrono::steady_clock::now() - start;
    }
    glFinish();
    s.window->swap();
  }
  state.counters["route_ms"] = std::chrono::duration<double, std::milli>(routeTime).count() /
                               static_cast<double>(state.iterations());
  state.counters["vertices"] = stats.vertices;
  state.counters["drawCalls"] = stats.drawCalls;
  s.ribbons.reset();
  s.scene.reset();
}
BENCHMARK(BM_RouteFrame)
    ->ArgName("metres")
    ->Arg(0)
    ->Arg(20)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
