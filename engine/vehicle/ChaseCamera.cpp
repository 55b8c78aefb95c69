#include "engine/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"

namespace engine {

void ChaseCamera::follow(SceneObject* target) {
  target_ = target;
}

void ChaseCamera::applySettings(const ChaseCameraSettings& settings) {
  settings_ = settings;
  if (auto* cam = object().getComponent<Camera>()) cam->setFieldOfView(settings_.fieldOfView);
}

void ChaseCamera::autoFocusOn(SceneObject& first, SceneObject& second) {
  focusA_ = &first;
  focusB_ = &second;
}

bool ChaseCamera::focusingTwo() const {
  return autoFocus_ && focusA_ && focusB_;
}

Vec3 ChaseCamera::focusPoint() const {
  if (focusingTwo())
    return (focusA_->transform().position() + focusB_->transform().position()) * 0.5f;
  if (const SceneObject* t = target_.get()) return t->transform().position();
  return transform().position();
}

Vec3 ChaseCamera::desiredPosition() const {
  const SceneObject* heading = target_.get();
  if (heading == nullptr && focusingTwo()) heading = focusA_.get();
  if (heading == nullptr) return transform().position();
  Vec3 back = heading->transform().forward();
  back.y = 0;
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : kForward;

  float distance = settings_.distance;
  if (focusingTwo()) {
    const float span =
        glm::length(focusA_->transform().position() - focusB_->transform().position());
    const float halfFov = glm::radians(std::clamp(settings_.fieldOfView, 1.0f, 170.0f)) * 0.5f;
    distance = std::max(distance, (span * 0.5f + settings_.focusMargin) / std::tan(halfFov));
  }
  return focusPoint() - back * distance + kUp * settings_.height;
}

void ChaseCamera::place(float blend) {
  const Vec3 to = desiredPosition();
  transform().setPosition(transform().position() + (to - transform().position()) * blend);
  const Vec3 look = focusPoint() + kUp * settings_.lookHeight;
  if (glm::length(look - transform().position()) > 1e-4f) transform().lookAt(look);
}

void ChaseCamera::snap() {
  place(1.0f);
}

void ChaseCamera::start() {
  applySettings(settings_);
  snap();
}

void ChaseCamera::lateStep() {
  const float dt = engine().clock().deltaTime();
  if (dt <= 0) return;
  place(1.0f - std::exp(-settings_.followSharpness * dt));
}

}  // namespace engine
