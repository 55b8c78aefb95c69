/*
 * Times engine frames over a scene whose objects each carry one component, either an empty one or
 * one that turns its transform, so the difference between the two results shows the cost of that
 * work.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

// A component that does a little per-frame work, like most game components.
class Spinner : public engine::Component {
 public:
  void step() override {
    transform().setLocalEulerAngles({0, angle, 0});
    angle += 1.0f;
  }
  float angle = 0;
};

class Idle : public engine::Component {};

template <class C>
void frameOfScene(benchmark::State& state) {
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  engine::SceneObject& root = e.createObject("root");
  for (int i = 0; i < count; ++i) {
    // A shallow tree: groups of ten under the root.
    engine::SceneObject* parent = &root;
    // Every tenth object stays under the root and the next nine go under it: o10 is a child of
    // root, o11 to o19 of o10.
    if (i % 10 != 0) parent = &root.child(root.childCount() - 1);
    e.createObject("o" + std::to_string(i), parent).addComponent<C>();
  }
  // Runs one frame untimed, to keep first-frame work out of the figures.
  e.frame(1.0f / 60);
  for (auto _ : state)
    e.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_FrameIdleScene(benchmark::State& state) {
  frameOfScene<Idle>(state);
}
void BM_FrameBusyScene(benchmark::State& state) {
  frameOfScene<Spinner>(state);
}

}  // namespace

BENCHMARK(BM_FrameIdleScene)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBusyScene)->Arg(1000)->Unit(benchmark::kMicrosecond);
