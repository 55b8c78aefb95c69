#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Entrance animation of an interface element, replayed each time it becomes active: any of a
// move of its anchored position, a turn, a scale, a fade, a shake with a star reveal, and a fill
// of its image. Everything but the fill runs on real time, so it also plays while the game is
// paused.
class TweenManager : public engine::Component {
 public:
  // Position.
  bool isPosition = false;
  bool isX = false;
  float startX = 0, endX = 0;
  bool isY = false;
  float startY = 0, endY = 0;
  float positionDelay = 0;
  bool isLoopable = false;
  engine::LoopType PositionLoopType = engine::LoopType::Restart;
  // Rotation (Euler degrees).
  bool isRotation = false;
  bool isRX = false, isRY = false, isRZ = false;
  float startRX = 0, endRX = 0, startRY = 0, endRY = 0, startRZ = 0, endRZ = 0;
  engine::RotateMode rotateMode = engine::RotateMode::Shortest;
  bool isRotationLoopable = false;
  engine::LoopType rotateLooptype = engine::LoopType::Restart;
  // Scale.
  bool isScale = false;
  float startScale = 2, endScale = 1;
  float delayDuration = 0;
  bool isScaleLoop = false;
  engine::LoopType scaleLoopType = engine::LoopType::BackAndForth;
  // Fade.
  bool isFade = false;
  float startFadeVal = 1, endFadeVal = 0;
  float fadeDaly = 0;
  bool isLoop = false;
  engine::LoopType fadeLoopType = engine::LoopType::BackAndForth;
  bool isChild = false;
  // Shake and stars.
  bool isShake = false;
  float strength = 0, shakeDuration = 0;
  engine::ObjectHandle staroneparticle, startwoparticle, starthreeparticle;
  bool isStaroneparticle = false, isStartwoparticle = false, isStarthreeparticle = false;
  // Image fill (game time).
  bool isImageFilled = false;
  float startFillValue = 0, EndFillValue = 0;
  engine::Ease imageFillEase = engine::Ease::Linear;
  int ImageFillLoopNubmer = 0;
  engine::LoopType ImageFillLoopType = engine::LoopType::Restart;
  engine::Handle<engine::Image> Fillimage;
  // Common.
  float duration = 1;
  engine::Ease ease = engine::Ease::Linear;
  engine::Handle<engine::RectTransform> rect;

  void onEnable() override;

 private:
  void position();
  void rotation();
  void scale();
  void fade();
  // Shakes the anchored position (when asked for), then reveals the first flagged star.
  void shakeAndStars();
  void imageFill();
};

}  // namespace game
