/*
 * Tweens a platform's colour from its current value to green, either as an endless swing or as one
 * run that stays there.
 */
#include "game/passengers/ZonePlatform.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/ValueTween.h"

namespace game {
namespace {

constexpr engine::Color kGreen{0, 1, 0, 1};

engine::ValueTween<engine::Color>& tweenToGreen(engine::Visual& platform, float duration) {
  auto& tween = platform.engine().service<engine::Tweens>().make<engine::ValueTween<engine::Color>>(
      [&platform] { return platform.color; },
      [&platform](const engine::Color& c) { platform.color = c; }, kGreen, duration);
  // The target is what lets settleZonePlatform find and kill the pulse.
  tween.setTarget(platform);
  return tween;
}

}  // namespace

void pulseZonePlatform(engine::Visual& platform) {
  tweenToGreen(platform, 1).setLoops(-1, engine::LoopType::BackAndForth);
}

void settleZonePlatform(engine::Visual& platform, float duration) {
  // The endless pulse has to go first, or both tweens would write the same colour.
  platform.engine().service<engine::Tweens>().kill(&platform);
  tweenToGreen(platform, duration);
}

}  // namespace game
