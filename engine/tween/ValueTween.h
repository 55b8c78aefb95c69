#pragma once

#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

// Unclamped interpolation of the value kinds a tween animates; t past 1 continues the line
// (incremental loops, overshooting eases).
inline float interpolate(float a, float b, float t) {
  return a + (b - a) * t;
}
inline Vec2 interpolate(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
inline Vec3 interpolate(Vec3 a, Vec3 b, float t) {
  return a + (b - a) * t;
}
inline Color interpolate(Color a, Color b, float t) {
  return {interpolate(a.r, b.r, t), interpolate(a.g, b.g, t), interpolate(a.b, b.b, t),
          interpolate(a.a, b.a, t)};
}

// Tweens a value read and written through accessors, from the value it has when the delay ends
// (or from a given start) to `end`.
template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  ValueTween(Getter get, Setter set, T end, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), end_(end) {}

  // Starts from `start` instead of the value found when the delay ends.
  ValueTween& from(T start) {
    start_ = start;
    hasStart_ = true;
    return *this;
  }
  T start() const { return start_; }
  T end() const { return end_; }

 protected:
  void begin() override {
    if (!hasStart_) start_ = get_();
  }
  void apply(double p, int lap) override {
    set_(interpolate(start_, end_, static_cast<float>(lap + p)));
  }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_;
  bool hasStart_ = false;
};

}  // namespace engine
