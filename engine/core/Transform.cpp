#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
  const SceneObject* p = owner_->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::worldMatrix() const {
  const Transform* p = parentTransform();
  return p != nullptr ? p->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
  const Transform* p = parentTransform();
  return p != nullptr ? p->transformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform();
  localPosition_ = p != nullptr ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  const Transform* p = parentTransform();
  return p != nullptr ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(Quat world) {
  const Transform* p = parentTransform();
  setLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::lossyScale() const {
  const Transform* p = parentTransform();
  return p != nullptr ? p->lossyScale() * localScale_ : localScale_;
}

// Applied one level at a time instead of through matrices: the physics sync reads every body's
// position each step, and chained 4x4 products dominated frames of deep scenes.
Vec3 Transform::transformPoint(Vec3 local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * (localScale_ * local);
  const Transform* p = parentTransform();
  return p != nullptr ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parentTransform();
  const Vec3 inParent = p != nullptr ? p->inverseTransformPoint(world) : world;
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  if (glm::length(dir) < 1e-6f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
