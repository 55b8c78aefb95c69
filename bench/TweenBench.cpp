#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

constexpr int kTweens = 10000;

// 10,000 looping tweens running at once, mixed as the screens use them: moves of transforms,
// anchored positions, alphas and fills; one frame's advance of all of them.
void BM_AdvanceTenThousandTweens(benchmark::State& state) {
  engine::Engine engine;
  auto& tweens = engine.service<engine::Tweens>();
  for (int i = 0; i < kTweens / 4; ++i) {
    engine::SceneObject& o = engine.createObject("o");
    auto& rect = o.addComponent<engine::RectTransform>();
    auto& image = o.addComponent<engine::Image>();
    engine::tweenLocalMove(o.transform(), {1, 2, 3}, 1)
        .setLoops(-1, engine::LoopType::BackAndForth);
    engine::tweenAnchoredPosition(rect, {100, 0}, 2)
        .setLoops(-1)
        .setTimeKind(engine::TimeKind::Real);
    engine::tweenAlpha(image, 0, 0.5f).setLoops(-1, engine::LoopType::BackAndForth);
    engine::tweenFill(image, 0, 1.5f).setEase(engine::Ease::Linear).setLoops(-1);
  }
  engine.frame(1.0f / 60);  // every tween begun
  for (auto _ : state) {
    tweens.advance();
    benchmark::ClobberMemory();
  }
  state.counters["tweens"] = static_cast<double>(tweens.count());
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_AdvanceTenThousandTweens)->Unit(benchmark::kMicrosecond);

// The same count on one whole engine frame, for the share the tweens take of it.
void BM_FrameWithTenThousandTweens(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < kTweens; ++i) {
    engine::SceneObject& o = engine.createObject("o");
    engine::tweenLocalMove(o.transform(), {1, 2, 3}, 1)
        .setLoops(-1, engine::LoopType::BackAndForth);
  }
  for (auto _ : state)
    engine.frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * kTweens);
}
BENCHMARK(BM_FrameWithTenThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
