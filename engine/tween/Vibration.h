#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/tween/ValueTween.h"

namespace engine {

// Shakes and punches: moves a value along a path of offsets from where it stood when the delay
// ended, ending back there. The path starts and ends at offset zero.
template <class T>
class VibrationTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;

  VibrationTween(Getter get, Setter set, std::vector<T> path, float duration)
      : Tween(duration), get_(std::move(get)), set_(std::move(set)), path_(std::move(path)) {
    setEase(Ease::Linear);
  }

 protected:
  void begin() override { origin_ = get_(); }
  void apply(double p, int /*lap*/) override {
    const float at =
        static_cast<float>(std::clamp(p, 0.0, 1.0)) * static_cast<float>(path_.size() - 1);
    const size_t i = std::min(static_cast<size_t>(at), path_.size() - 2);
    set_(origin_ + interpolate(path_[i], path_[i + 1], at - static_cast<float>(i)));
  }

 private:
  Getter get_;
  Setter set_;
  std::vector<T> path_;
  T origin_{};
};

// A shake in the plane: `vibrato` turns a second, each in a direction turned about half a turn
// from the last, give or take `randomness` degrees, as far as `strength` (shrinking to nothing
// over the shake with `fadeOut`); `snapping` keeps offsets whole.
std::vector<Vec2> shakePath(Random& random, float duration, Vec2 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut);
// A punch: out along `punch`, then back and forth past the start, each swing smaller, `vibrato`
// swings a second; `elasticity` (0..1) is how far each swing goes past the start.
std::vector<Vec3> punchPath(Vec3 punch, float duration, int vibrato, float elasticity);

}  // namespace engine
