/*
 * Turns the ground covered since the last late step into a phase, and the phase into limb angles.
 * Moving sets the amplitude to full and standing lets it fade, while a sitting state overrides
 * both with a fixed pose.
 */
#include "engine/anim/WalkCycle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/AnimationController.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {

// Seconds for the limbs to settle once the figure stops, and the sitting pose (degrees).
constexpr float kSettleSeconds = 0.25f;
constexpr float kSeatedLegs = -80;
constexpr float kSeatedArms = -15;

}  // namespace

float WalkCycle::swing() const {
  return amplitude_ * std::sin(phase_);
}

void WalkCycle::start() {
  // Without this the first step would count the distance from the origin as walking.
  last_ = transform().position();
}

void WalkCycle::lateStep() {
  const Vec3 now = transform().position();
  const float moved = glm::length(Vec2(now.x - last_.x, now.z - last_.z));
  // Updated before the sitting branch returns, so a figure carried along while seated does not
  // stride over that distance on rising.
  last_ = now;
  const auto* anim = object().getComponent<AnimationController>();
  sitting_ = anim != nullptr && std::find(sittingStates.begin(), sittingStates.end(),
                                          anim->state()) != sittingStates.end();
  if (sitting_) {
    amplitude_ = 0;
    pose(kSeatedLegs, kSeatedLegs, kSeatedArms, kSeatedArms);
    return;
  }
  const float dt = static_cast<float>(engine().clock().deltaTime());
  if (moved > 1e-5f) {
    // With stride 1.4, moving 0.35 adds a quarter turn; from phase 0 the swing is then 1 and the
    // left leg pitches to -28. The floor of 0.01 avoids dividing by zero, and fmod keeps the phase
    // small and precise.
    phase_ = std::fmod(phase_ + moved / std::max(stride, 0.01f) * 2 * std::numbers::pi_v<float>,
                       2 * std::numbers::pi_v<float>);
    amplitude_ = 1;
  } else {
    // The phase stays put and only the amplitude shrinks, by 0.2 for a 0.05 second frame.
    amplitude_ = std::max(0.0f, amplitude_ - dt / kSettleSeconds);
  }
  const float s = swing();
  // A negative pitch brings a hanging limb forward.
  pose(-legSwing * s, legSwing * s, armSwing * s, -armSwing * s);
}

void WalkCycle::pose(float legL, float legR, float armL, float armR) {
  const auto set = [](const ObjectHandle& limb, float degrees) {
    if (SceneObject* o = limb.get()) o->transform().setLocalEulerAngles({degrees, 0, 0});
  };
  set(legLeft, legL);
  set(legRight, legR);
  set(armLeft, armL);
  set(armRight, armR);
}

}  // namespace engine
