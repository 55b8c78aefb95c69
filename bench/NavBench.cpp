// Navigation mesh figures: building an environment-sized scene and path queries across it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace {

using engine::Vec3;

constexpr float kLevel = 1000;  // metres along each side
constexpr float kBlock = 100;   // road spacing
constexpr float kRoadWidth = 10;

// A 1 km x 1 km city: 11 x 11 roads 10 m wide, a yard beside every block corner, and a parked
// car (obstacle) on every road segment.
void buildCity(engine::Engine& e) {
  const int roads = static_cast<int>(kLevel / kBlock) + 1;
  for (int i = 0; i < roads; ++i) {
    const float c = static_cast<float>(i) * kBlock;
    engine::SceneObject& alongX = e.createObject("RoadX");
    alongX.transform().setPosition({kLevel / 2, -0.1f, c});
    alongX.addComponent<engine::NavSurface>(Vec3(kLevel + kRoadWidth, 0.2f, kRoadWidth));
    engine::SceneObject& alongZ = e.createObject("RoadZ");
    alongZ.transform().setPosition({c, -0.1f, kLevel / 2});
    alongZ.addComponent<engine::NavSurface>(Vec3(kRoadWidth, 0.2f, kLevel + kRoadWidth));
  }
  for (int i = 0; i + 1 < roads; ++i)
    for (int j = 0; j + 1 < roads; ++j) {
      const float x = static_cast<float>(i) * kBlock, z = static_cast<float>(j) * kBlock;
      engine::SceneObject& yard = e.createObject("Yard");
      yard.transform().setPosition({x + 15, -0.1f, z + 15});
      yard.addComponent<engine::NavSurface>(Vec3(20, 0.2f, 20));
      engine::SceneObject& car = e.createObject("ParkedCar");
      car.transform().setPosition({x + 50, 1, z + 3});
      car.addComponent<engine::NavObstacle>(Vec3(4.5f, 2, 2));
    }
}

// A hill road: a 2 km switchback climbing 120 m, as one triangle mesh of 8 m wide strips.
void buildHillRoad(engine::Engine& e) {
  std::vector<Vec3> v;
  std::vector<uint32_t> idx;
  const int steps = 800;
  for (int k = 0; k <= steps; ++k) {
    const float t = static_cast<float>(k) / steps;
    const float along = t * 2000;
    const Vec3 centre{300 * std::sin(along / 160), 120 * t, along / 2.2f};
    const Vec3 tangent = glm::normalize(Vec3(300.0f / 160 * std::cos(along / 160), 0, 1 / 2.2f));
    const Vec3 side = Vec3(tangent.z, 0, -tangent.x) * 4.0f;
    v.push_back(centre - side);
    v.push_back(centre + side);
    if (k > 0) {
      const auto b = static_cast<uint32_t>(2 * k);
      idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
  }
  e.createObject("HillRoad").addComponent<engine::NavSurface>(std::move(v), std::move(idx));
}

// Rebuilds the mesh of the scene that `build` lays out, once per iteration.
void buildMesh(benchmark::State& state, void (*build)(engine::Engine&)) {
  engine::Engine e;
  build(e);
  auto& mesh = e.service<engine::NavMesh>();
  for (auto _ : state) {
    mesh.markDirty();
    benchmark::DoNotOptimize(mesh.build());
  }
  state.counters["tiles"] = mesh.tileCount();
  state.counters["polygons"] = mesh.polygonCount();
}

void BM_BuildCityMesh(benchmark::State& state) {
  buildMesh(state, buildCity);
}
BENCHMARK(BM_BuildCityMesh)->Unit(benchmark::kMillisecond);

void BM_BuildHillRoadMesh(benchmark::State& state) {
  buildMesh(state, buildHillRoad);
}
BENCHMARK(BM_BuildHillRoadMesh)->Unit(benchmark::kMillisecond);

// Corner to corner across the city, and short hops between neighbouring crossings.
void BM_CityPathQuery(benchmark::State& state) {
  engine::Engine e;
  buildCity(e);
  auto& mesh = e.service<engine::NavMesh>();
  mesh.build();
  const bool across = state.range(0) == 1;
  const Vec3 from = across ? Vec3(0, 0, 0) : Vec3(400, 0, 400);
  const Vec3 to = across ? Vec3(kLevel, 0, kLevel) : Vec3(500, 0, 520);
  engine::NavPath path;
  for (auto _ : state)
    benchmark::DoNotOptimize(mesh.calculatePath(from, to, path));
  if (!path.found()) state.SkipWithError("no path");
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["metres"] = path.length();
}
BENCHMARK(BM_CityPathQuery)->Arg(1)->Arg(0)->ArgName("across")->Unit(benchmark::kMicrosecond);

void BM_HillRoadPathQuery(benchmark::State& state) {
  engine::Engine e;
  buildHillRoad(e);
  auto& mesh = e.service<engine::NavMesh>();
  mesh.build();
  engine::NavPath path;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        mesh.calculatePath({0, 0, 0}, {300 * std::sin(2000.0f / 160), 120, 2000 / 2.2f}, path));
  if (!path.found()) state.SkipWithError("no path");
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["metres"] = path.length();
}
BENCHMARK(BM_HillRoadPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
