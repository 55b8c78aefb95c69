/*
 * On each activation, jumps the transform to its start value and starts one tween to the end
 * value; delay and looping are then set in one place for all three kinds.
 */
#include "game/presentation/TransformTweener.h"

#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void TransformTweener::onEnable() {
  auto& tweens = engine().service<engine::Tweens>();
  // Without this, a looping tween from an earlier activation would go on driving the transform
  // beside the new one.
  tweens.kill(&transform());
  engine::Tween* tween = nullptr;
  switch (tweenType) {
    case TweenType::Scale:
      transform().setLocalScale(startVector);
      tween = &engine::tweenScale(transform(), endVector, duration);  // the library's own ease
      break;
    case TweenType::Position:
      transform().setLocalPosition(startVector);
      tween = &engine::tweenLocalMove(transform(), endVector, duration).setEase(ease);
      break;
    case TweenType::Rotation:
      transform().setLocalEulerAngles(startVector);
      tween = &engine::tweenLocalRotate(transform(), endVector, duration).setEase(ease);
      break;
  }
  // Still null when tweenType holds a value outside the three cases.
  if (tween == nullptr) return;
  tween->setTimeKind(engine::TimeKind::Real)
      .setDelay(delay)
      .setLoops(isLoop ? engine::Tween::kForever : 1, loopType);
}

void TransformTweener::Stop() {
  auto& tweens = engine().service<engine::Tweens>();
  tweens.restartAll();
  tweens.pauseAll();
}

}  // namespace game
