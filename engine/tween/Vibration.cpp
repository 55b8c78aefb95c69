/*
 * Builds the lists of offsets that a VibrationTween walks through at even pace, with a zero offset
 * added at both ends of the swings.
 */
#include "engine/tween/Vibration.h"

#include <numbers>

namespace engine {
namespace {

size_t swings(float duration, int vibrato) {
  // 10 a second over 0.5 s gives 5 swings; over 0.1 s it would give 1, which is raised to 2.
  return static_cast<size_t>(std::max(2.0f, std::round(static_cast<float>(vibrato) * duration)));
}

}  // namespace

std::vector<Vec2> shakePath(Random& random, float duration, Vec2 strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut) {
  const size_t n = swings(duration, vibrato);
  std::vector<Vec2> path{{0, 0}};
  float angle = random.range(0.0f, 360.0f);
  for (size_t i = 0; i < n; ++i) {
    // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2; the closing zero offset completes
    // the fade.
    const float left = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    const float rad = angle * std::numbers::pi_v<float> / 180.0f;
    Vec2 offset = Vec2{std::cos(rad), std::sin(rad)} * strength * left;
    if (snapping) offset = glm::round(offset);
    path.push_back(offset);
    angle += 180.0f + random.range(-randomness, randomness);
  }
  path.push_back({0, 0});
  return path;
}

std::vector<Vec3> punchPath(Vec3 punch, float duration, int vibrato, float elasticity) {
  const size_t n = swings(duration, vibrato);
  elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  std::vector<Vec3> path{{0, 0, 0}};
  for (size_t i = 0; i < n; ++i) {
    const float left = static_cast<float>(n - i) / static_cast<float>(n);
    // With 5 swings and elasticity 0.5 the multiples of punch are 1, -0.4, 0.6, -0.2 and 0.2.
    path.push_back(punch * left * (i % 2 == 0 ? 1.0f : -elasticity));
  }
  path.push_back({0, 0, 0});
  return path;
}

}  // namespace engine
