/*
 * Rotations convert between Euler degrees and quaternions through one fixed axis order, which both
 * directions must share; the scalar helpers step, blend and clamp floats.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

Quat eulerDegrees(Vec3 d) {
  const Vec3 r = glm::radians(d);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& qIn) {
  const Quat q = glm::normalize(qIn);
  // Inverse of qy * qx * qz: pitch from the rotated forward's height, yaw and roll from the rest.
  const Mat4 m = glm::mat4_cast(q);
  // Rounding can push the element slightly past 1, where asin would return NaN.
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0;
  float z = 0;
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis, so roll stays 0 and yaw
    // takes both: (90, 50, 20) comes back as about (90, 30, 0).
    y = std::atan2(-m[0][2], m[0][0]);
  }
  auto wrap = [](float deg) {
    float w = std::fmod(deg, 360.0f);
    if (w < 0) w += 360.0f;
    // Angles a hair below a full turn read as 0, not 360.
    if (w >= 359.9995f) w = 0;
    return w;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

float moveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float lerp(float a, float b, float t) {
  return a + (b - a) * clamp01(t);
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

float inverseLerp(float a, float b, float v) {
  if (a == b) return 0;
  return clamp01((v - a) / (b - a));
}

}  // namespace engine
