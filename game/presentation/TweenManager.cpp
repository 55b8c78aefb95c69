/*
 * Starts the flagged entrance effects of one interface element side by side on each activation.
 * onEnable() first looks up the rectangle and image that the effects work on and kills tweens left
 * under the transform. Each effect then sets its start value at once and tweens to its end value,
 * so the start shows even during a delay. A scale that runs once hands over to the star reveal
 * when it completes.
 */
#include "game/presentation/TweenManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90;

int loopsFor(bool looping) {
  return looping ? engine::Tween::kForever : 1;
}

}  // namespace

void TweenManager::onEnable() {
  rect = object().getComponent<engine::RectTransform>();
  Fillimage = object().getComponent<engine::Image>();
  // The rectangle's moves and shakes are kept under the transform, with its turns and scales.
  engine().service<engine::Tweens>().kill(&transform());

  if (isPosition) position();
  if (isRotation) rotation();
  if (isScale) scale();
  if (isFade) fade();
  if (isShake) shakeAndStars();
  if (isImageFilled) imageFill();
}

void TweenManager::position() {
  if (!rect) {
    engine().log().warning("TweenManager on " + object().name() + " has no rectangle to move");
    return;
  }
  // An axis without its flag uses its current value as both start and end, so it stays put. With
  // only isX set, startX 300, endX 0 and y now 40, the move runs from (300, 40) to (0, 40).
  const engine::Vec2 now = rect->anchoredPosition;
  rect->anchoredPosition = {isX ? startX : now.x, isY ? startY : now.y};
  engine::tweenAnchoredPosition(*rect, {isX ? endX : now.x, isY ? endY : now.y}, duration)
      .setEase(ease)
      .setDelay(positionDelay)
      .setLoops(loopsFor(isLoopable), PositionLoopType)
      .setTimeKind(engine::TimeKind::Real);
}

void TweenManager::rotation() {
  // The start values are read as angles, like the end values.
  const engine::Vec3 now = transform().localEulerAngles();
  transform().setLocalEulerAngles(
      {isRX ? startRX : now.x, isRY ? startRY : now.y, isRZ ? startRZ : now.z});
  // Waits positionDelay, the same field the move uses, so changing it shifts both effects.
  engine::tweenLocalRotate(transform(),
                           {isRX ? endRX : now.x, isRY ? endRY : now.y, isRZ ? endRZ : now.z},
                           duration, rotateMode)
      .setEase(ease)
      .setDelay(positionDelay)
      .setLoops(loopsFor(isRotationLoopable), rotateLooptype)
      .setTimeKind(engine::TimeKind::Real);
}

// Scales all three axes alike from startScale. The ease field is not applied here.
void TweenManager::scale() {
  transform().setLocalScale({startScale, startScale, startScale});
  engine::Tween& t = engine::tweenScale(transform(), endScale, duration)
                         .setDelay(delayDuration)
                         .setLoops(loopsFor(isScaleLoop), scaleLoopType)
                         .setTimeKind(engine::TimeKind::Real);
  // A scale that loops for ever has no end to hook, so the follow-up is tied to the single run.
  // The callback holds a handle instead of `this` because the component may be gone by then.
  if (!isScaleLoop) {
    engine::Handle<TweenManager> self(this);
    t.onComplete([self] {
      if (self) self->shakeAndStars();
    });
  }
}

void TweenManager::fade() {
  // `loops` lets a graphic follow isLoop; without it the fade runs once. The element's own image
  // waits fadeDaly, while child images start at once and child texts also fade only once.
  auto fadeTo = [this](engine::Graphic& g, bool loops, double delay) {
    // A fade left from an earlier showing would otherwise run on for ever beside the new one.
    engine().service<engine::Tweens>().kill(&g);
    g.setAlpha(startFadeVal);
    engine::tweenAlpha(g, endFadeVal, duration)
        .setEase(ease)
        .setLoops(loops ? loopsFor(isLoop) : 1, fadeLoopType)
        .setDelay(delay)
        .setTimeKind(engine::TimeKind::Real);
  };
  if (Fillimage) fadeTo(*Fillimage, true, fadeDaly);
  if (!isChild) return;
  for (engine::Image* image : object().getComponentsInChildren<engine::Image>())
    fadeTo(*image, true, 0);
  for (engine::Text* text : object().getComponentsInChildren<engine::Text>())
    fadeTo(*text, false, 0);
}

// Reached from onEnable() when isShake is set, and from the end of a single scale. In the second
// case isShake may be off, and then just the star is revealed.
void TweenManager::shakeAndStars() {
  if (isShake && rect) {
    engine::shakeAnchoredPosition(*rect, shakeDuration, strength, kShakeVibrato, kShakeRandomness,
                                  false, true)
        .setLoops(engine::Tween::kForever, engine::LoopType::BackAndForth)
        .setTimeKind(engine::TimeKind::Real);
  }
  // The first flag set wins, even if its handle is empty: with the first and third flags set, the
  // third star is not shown.
  const engine::ObjectHandle* star = isStaroneparticle     ? &staroneparticle
                                     : isStartwoparticle   ? &startwoparticle
                                     : isStarthreeparticle ? &starthreeparticle
                                                           : nullptr;
  if (star != nullptr && *star) (*star)->setActive(true);
}

void TweenManager::imageFill() {
  if (!Fillimage) {
    engine().log().warning("TweenManager on " + object().name() + " has no image to fill");
    return;
  }
  Fillimage->setFillAmount(startFillValue);
  // The loop count is passed as it stands and not through loopsFor(), so the scene data can ask
  // for a set number of runs.
  engine::tweenFill(*Fillimage, EndFillValue, duration)
      .setEase(imageFillEase)
      .setLoops(ImageFillLoopNubmer, ImageFillLoopType);
}

}  // namespace game
