#pragma once

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

// The plain colours texts switch between (a price the player can or cannot pay, a warning).
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};

// Y is up, Z is forward, X is right (left-handed world as the content is authored).
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};

// The vector with its height dropped: directions and distances across the ground.
inline Vec3 flattened(Vec3 v) {
  return {v.x, 0, v.z};
}

// Rotation from Euler angles in degrees, applied Z, then X, then Y.
Quat eulerDegrees(Vec3 degrees);
// Euler angles in degrees (each in [0, 360)) of a rotation, inverse of eulerDegrees.
Vec3 toEulerDegrees(const Quat& q);

float moveTowards(float current, float target, float maxDelta);
float lerp(float a, float b, float t);
float clamp01(float v);
float inverseLerp(float a, float b, float v);

}  // namespace engine
