// One fixed physics step of a level-sized scene: a bus driving a circle, 50 kinematic bodies
// moved by scripts (as traffic and tweens move them) and 300 static boxes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

namespace {

using engine::Vec3;

// Swings its object back and forth along X on every fixed step.
class Shuttle : public engine::Component {
 public:
  Shuttle(Vec3 centre, float phase) : centre_(centre), phase_(phase) {}
  void physicsStep() override {
    phase_ += engine().clock().deltaTime();
    transform().setPosition(centre_ + Vec3{6.0f * std::sin(phase_), 0, 0});
  }

 private:
  Vec3 centre_;
  float phase_;
};

engine::VehicleSettings bus() {
  engine::VehicleSettings s;
  for (float z : {3.5f, -3.5f})
    for (float x : {-1.1f, 1.1f}) {
      engine::WheelSettings w;
      w.position = {x, 0.5f, z};
      w.steers = z > 0;
      w.drives = z < 0;
      s.wheels.push_back(w);
    }
  s.maxSpeed = 30;
  return s;
}

struct Scene {
  explicit Scene(int props = 300, int traffic = 50) {
    for (float x : {-1.0f, 0.0f, 1.0f})
      for (float z : {-1.0f, 0.0f, 1.0f}) {
        auto& tile = e.createObject("Road");
        tile.transform().setPosition({200.0f * x, -0.5f, 200.0f * z});
        tile.addComponent<engine::BoxCollider>(Vec3{200, 1, 200});
      }
    for (int i = 0; i < props; ++i) {
      auto& box = e.createObject("Prop");
      const float x = -150.0f + 10.0f * static_cast<float>(i % 30);
      const float z =
          40.0f + 10.0f * static_cast<float>(i / 30 % 10) + 100.0f * static_cast<float>(i / 300);
      box.transform().setPosition({x, 1.0f, i % 2 == 0 ? z : -z});
      box.addComponent<engine::BoxCollider>(Vec3{2, 2, 2});
    }
    for (int i = 0; i < traffic; ++i) {
      auto& mover = e.createObject("Traffic");
      const Vec3 at{-120.0f + 5.0f * static_cast<float>(i % 50),
                    1.0f + 3.0f * static_cast<float>(i / 50), i % 2 == 0 ? 45.0f : -45.0f};
      mover.transform().setPosition(at);
      mover.addComponent<engine::RigidBody>(1000.0f, true);
      mover.addComponent<engine::BoxCollider>(Vec3{2, 1.5f, 4});
      mover.addComponent<Shuttle>(at, 0.1f * static_cast<float>(i));
    }
    auto& b = e.createObject("Bus");
    b.transform().setPosition({0, 0.6f, 0});
    b.addComponent<engine::RigidBody>();
    b.addComponent<engine::BoxCollider>(Vec3{2.5f, 2.6f, 11}).setCenter({0, 1.7f, 0});
    car = &b.addComponent<engine::VehicleController>(bus());
    e.runFrames(60, 1.0f / 60.0f);
    car->startEngine();
    car->setThrottleInput(1.0f);
    car->setSteerInput(0.6f);
    e.runFrames(120, 1.0f / 60.0f);
  }
  engine::Engine e;
  engine::VehicleController* car = nullptr;
};

// A whole engine frame of exactly one fixed step: components' physicsStep, the world step, the
// contact hooks, and the frame's other phases.
void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
  Scene scene;
  for (auto _ : state)
    scene.e.frame(1.0f / 50.0f);
  state.counters["bodies"] =
      static_cast<double>(scene.e.service<engine::PhysicsWorld>().bodyCount());
  state.counters["statics"] =
      static_cast<double>(scene.e.service<engine::PhysicsWorld>().staticCount());
  state.counters["bus_kmh"] = scene.car->speed();
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Unit(benchmark::kMicrosecond);

// How a frame grows with the static props and with the traffic: it should grow no faster than
// the counts (static props that do not move cost nothing per step).
void BM_FrameScaling(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state)
    scene.e.frame(1.0f / 50.0f);
}
BENCHMARK(BM_FrameScaling)
    ->Args({0, 0})
    ->Args({200, 0})
    ->Args({400, 0})
    ->Args({800, 0})
    ->Args({300, 16})
    ->Args({300, 32})
    ->Args({300, 64})
    ->ArgNames({"props", "traffic"})
    ->Unit(benchmark::kMicrosecond);

// The world step alone (transform sync, Bullet, write-back, contacts), bus and movers idle.
void BM_WorldStep(benchmark::State& state) {
  Scene scene;
  auto& world = scene.e.service<engine::PhysicsWorld>();
  for (auto _ : state)
    world.step(1.0f / 50.0f);
}
BENCHMARK(BM_WorldStep)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
  Scene scene;
  auto& world = scene.e.service<engine::PhysicsWorld>();
  float x = -100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.raycast({x, 10, 45}, {0, -1, 0}, 20));
    x = x > 100 ? -100 : x + 0.37f;
  }
}
BENCHMARK(BM_Raycast);

}  // namespace
