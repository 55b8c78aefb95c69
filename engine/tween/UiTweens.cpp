/*
 * Builds tweens from pairs of small accessors that read and write one property of an interface
 * element or material. Each shortcut hands its accessors to a helper, which creates the tween in
 * the Tweens service, ties it to a target and returns it for further configuration. The accessors
 * hold the element by reference, so they must not run once it is gone; the target set by the
 * helper is what links the two lifetimes.
 */
#include "engine/tween/UiTweens.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

namespace engine {
namespace {

template <class T, class Target, class... Args>
T& make(Engine& engine, Target& target, Args&&... args) {
  // The service owns the tween, so the returned reference is usable only while the service or
  // another owner still holds it.
  T& tween = engine.service<Tweens>().make<T>(std::forward<Args>(args)...);
  tween.setTarget(target);
  return tween;
}

template <class T, class Target, class... Args>
T& make(Target& target, Args&&... args) {
  return make<T>(target.engine(), target, std::forward<Args>(args)...);
}

// A rectangle is its element's transform: its tweens are found under the transform, alongside
// the turns and scales of the same element, and end with the rectangle.
template <class T, class... Args>
T& makeForRect(RectTransform& rect, Args&&... args) {
  T& tween = rect.engine().service<Tweens>().make<T>(std::forward<Args>(args)...);
  // The key is what kill() and countFor() compare, while the watch follows the rectangle's own
  // lifetime.
  tween.setTargetKey(&rect.transform(), rect.lifetime().watch());
  return tween;
}

}  // namespace

ValueTween<Vec2>& tweenAnchoredPosition(RectTransform& rect, Vec2 end, float duration) {
  return makeForRect<ValueTween<Vec2>>(
      rect, [&rect] { return rect.anchoredPosition; },
      [&rect](const Vec2& v) { rect.anchoredPosition = v; }, end, duration);
}

Tween& shakeAnchoredPosition(RectTransform& rect, float duration, float strength, int vibrato,
                             float randomness, bool snapping, bool fadeOut) {
  // The offsets are drawn from the engine's random source at the call, so a restart follows the
  // same path again. Both axes get the same strength.
  return makeForRect<VibrationTween<Vec2>>(
      rect, [&rect] { return rect.anchoredPosition; },
      [&rect](const Vec2& v) { rect.anchoredPosition = v; },
      shakePath(rect.engine().random(), duration, Vec2{strength, strength}, vibrato, randomness,
                snapping, fadeOut),
      duration);
}

ValueTween<float>& tweenAlpha(Graphic& graphic, float end, float duration) {
  return make<ValueTween<float>>(
      graphic, [&graphic] { return graphic.alpha(); },
      [&graphic](const float& a) { graphic.setAlpha(a); }, end, duration);
}

ValueTween<float>& tweenAlpha(OpacityGroup& group, float end, float duration) {
  return make<ValueTween<float>>(
      group, [&group] { return group.alpha(); }, [&group](const float& a) { group.setAlpha(a); },
      end, duration);
}

ValueTween<Color>& tweenColor(Graphic& graphic, Color end, float duration) {
  // This writes alpha too: if a tweenAlpha runs on the same graphic, the one later in the runner's
  // list decides the frame's final alpha.
  return make<ValueTween<Color>>(
      graphic, [&graphic] { return graphic.color; },
      [&graphic](const Color& c) { graphic.color = c; }, end, duration);
}

ValueTween<float>& tweenFill(Image& image, float end, float duration) {
  return make<ValueTween<float>>(
      image, [&image] { return image.fillAmount(); },
      [&image](const float& f) { image.setFillAmount(f); }, end, duration);
}

ValueTween<Color>& tweenColor(Material& material, const std::string& property, Color end,
                              float duration) {
  // The property name is captured by value, since the caller's string may be gone when the
  // accessors run.
  return make<ValueTween<Color>>(
      Engine::current(), material, [&material, property] { return material.color(property); },
      [&material, property](const Color& c) { material.setColor(property, c); }, end, duration);
}

}  // namespace engine
