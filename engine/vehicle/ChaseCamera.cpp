#include "engine/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/physics/ClearView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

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

void ChaseCamera::keepClear(float radius, std::function<bool(const Collider&)> passThrough) {
  clearance_ = std::max(radius, 0.0f);
  passThrough_ = std::move(passThrough);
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

Vec3 chasePosition(Vec3 focus, const Transform& heading, float distance,
                   const ChaseCameraSettings& settings) {
  Vec3 back = heading.forward();
  back.y = 0;
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : kForward;
  return focus - back * distance + kUp * settings.height;
}

Vec3 ChaseCamera::desiredPosition() const {
  const SceneObject* heading = target_.get();
  if (heading == nullptr && focusingTwo()) heading = focusA_.get();
  if (heading == nullptr) return transform().position();
  float distance = settings_.distance;
  if (focusingTwo()) {
    const float span =
        glm::length(focusA_->transform().position() - focusB_->transform().position());
    const float halfFov = glm::radians(std::clamp(settings_.fieldOfView, 1.0f, 170.0f)) * 0.5f;
    distance = std::max(distance, (span * 0.5f + settings_.focusMargin) / std::tan(halfFov));
  }
  return chasePosition(focusPoint(), heading->transform(), distance, settings_);
}

Vec3 ChaseCamera::clearOf(Vec3 look, Vec3 to) {
  PhysicsWorld* world = engine().findService<PhysicsWorld>();
  if (clearance_ <= 0 || world == nullptr) return to;
  // The focus pair is its own only while it frames it: a trailer left behind at its zone (the
  // focus turned off, the pair still set) is in the way like any other solid.
  std::vector<const RigidBody*> own;
  const bool two = focusingTwo();
  for (const SceneObject* o :
       {target_.get(), two ? focusA_.get() : nullptr, two ? focusB_.get() : nullptr})
    if (o != nullptr)
      if (const auto* body = o->getComponent<RigidBody>()) own.push_back(body);
  RaycastOptions options;
  options.skip = [&own, this](const Collider& c) {
    for (const RigidBody* body : own)
      if (c.attachedBody() == body || c.carrier() == body) return true;
    return passThrough_ && passThrough_(c);
  };
  return clearViewPoint(*world, look, to, clearance_, options);
}

void ChaseCamera::place(float blend) {
  const Vec3 desired = desiredPosition();
  const Vec3 look = focusPoint() + kUp * settings_.lookHeight;
  // Easing first and clearing the eased place keeps it out of walls on the way as well; the next
  // frame eases on from the cleared place, so it comes back out smoothly.
  const Vec3 eased = transform().position() + (desired - transform().position()) * blend;
  transform().setPosition(clearOf(look, eased));
  if (glm::length(look - transform().position()) > 1e-4f) transform().lookAt(look);
}

void ChaseCamera::snap() {
  place(1.0f);
}

void ChaseCamera::onEnable() {
  // Shown again (after a stop, a cut-scene), it starts where it belongs rather than where it was
  // hidden; before its start it has nothing to follow.
  if (target_ || focusingTwo()) snap();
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
