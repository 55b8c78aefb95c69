#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

enum class TweenType { Scale = 0, Position = 1, Rotation = 2 };

// Plays one scale, move or turn of its object's transform each time the object becomes active,
// on real time.
class TransformTweener : public engine::Component {
 public:
  TweenType tweenType = TweenType::Scale;
  engine::Vec3 startVector{0, 0, 0};
  engine::Vec3 endVector{0, 0, 0};
  float duration = 1;
  float delay = 0;
  bool isLoop = false;
  engine::LoopType loopType = engine::LoopType::Restart;
  engine::Ease ease = engine::Ease::Linear;

  void onEnable() override;
  // Rewinds every running tween of the game (delays included), then pauses them all.
  void Stop();
};

}  // namespace game
