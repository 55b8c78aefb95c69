#pragma once

namespace engine {

// The standard ease curves. Each maps progress 0..1 to 0..1 (Back and Elastic overshoot).
enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses when none is chosen.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress t (clamped to [0, 1]); 0 maps to 0 and 1 to 1 for every curve.
float evaluate(Ease ease, float t);

}  // namespace engine
