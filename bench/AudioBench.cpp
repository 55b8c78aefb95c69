#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClipRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace {

// A frame with N looping sources on the silent backend, one of them taking a short one-shot
// each frame (the clicks and coins of busy play).
void BM_FrameWithSources(benchmark::State& state) {
  engine::Engine e;
  auto& clips = e.service<engine::AudioClipRegistry>();
  const auto& loop = clips.define("ambience", 30.0);
  const auto& click = clips.define("click", 0.1);
  const int count = static_cast<int>(state.range(0));
  std::vector<engine::AudioSource*> sources;
  for (int i = 0; i < count; ++i) {
    auto& s = e.createObject("s" + std::to_string(i)).addComponent<engine::AudioSource>();
    s.setClip(&loop);
    s.setLoop(true);
    s.play();
    sources.push_back(&s);
  }
  size_t next = 0;
  for (auto _ : state) {
    sources[next++ % sources.size()]->playOneShot(&click);
    e.frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithSources)->Arg(16)->Arg(256);

// The cost of the question the sound manager asks before every bus sound and voice-over.
void BM_PlayingQuery(benchmark::State& state) {
  engine::Engine e;
  const auto& clip = e.service<engine::AudioClipRegistry>().define("engine", 1000.0);
  auto& s = e.createObject("bus").addComponent<engine::AudioSource>();
  for (int i = 0; i < 8; ++i)
    s.playOneShot(&clip);
  for (auto _ : state)
    benchmark::DoNotOptimize(s.playing());
}
BENCHMARK(BM_PlayingQuery);

}  // namespace
