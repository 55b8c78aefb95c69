#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"

namespace {

// A frame of N pedestrians, each with a controller that walks and stops on a bool and a particle
// effect (the crowd near the bus).
void BM_FrameWithAnimatedCrowd(benchmark::State& state) {
  engine::Engine e;
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::AnimationController*> crowd;
  for (int i = 0; i < count; ++i) {
    auto& o = e.createObject("npc" + std::to_string(i));
    auto& a = o.addComponent<engine::AnimationController>();
    a.setDefaultState("Walk");
    a.onBool("Stop", true, "Idle");
    a.onBool("Stop", false, "Walk");
    a.addState("Death", 1.0, "Dead");
    a.onTrigger("Death", "Death");
    auto& p = o.addComponent<engine::ParticleEffect>();
    p.loop = true;
    p.play();
    crowd.push_back(&a);
  }
  e.frame(1.0f / 60);
  size_t next = 0;
  for (auto _ : state) {
    auto* a = crowd[next++ % crowd.size()];
    a->setBool("Stop", !a->getBool("Stop"));
    a->setTrigger("Death");
    e.frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithAnimatedCrowd)->Arg(16)->Arg(256);

}  // namespace
