/*
 * Derives world values lazily from the local ones and the parent chain. A local write marks the
 * subtree stale; the next read of world() runs refresh(), which asks the parent's world() first,
 * so stale ancestors are refreshed from the top down. World setters convert to local values and go
 * through the local setters, which do the invalidating.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/SceneObject.h"

namespace engine {

const Transform* Transform::parentTransform() const {
  const SceneObject* p = owner_->parent();
  return p != nullptr ? &p->transform() : nullptr;
}

void Transform::invalidate() {
  // A stale node's descendants are stale already, so repeated writes between reads stop here.
  if (stale_) return;
  stale_ = true;
  for (SceneObject* c : owner_->children())
    c->transform().invalidate();
}

void Transform::refresh() const {
  const Mat4 local = localMatrix();
  if (const Transform* p = parentTransform()) {
    const World& up = p->world();
    cache_.matrix = up.matrix * local;
    cache_.position = Vec3(up.matrix * Vec4(localPosition_, 1));
    cache_.rotation = up.rotation * localRotation_;
    cache_.lossyScale = up.lossyScale * localScale_;
  } else {
    cache_.matrix = local;
    cache_.position = localPosition_;
    cache_.rotation = localRotation_;
    cache_.lossyScale = localScale_;
  }
  ++cache_.version;
  stale_ = false;
}

Mat4 Transform::localMatrix() const {
  Mat4 m = glm::translate(Mat4(1), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

void Transform::setPosition(Vec3 world) {
  const Transform* p = parentTransform();
  setLocalPosition(p != nullptr ? p->inverseTransformPoint(world) : world);
}

void Transform::setRotation(Quat world) {
  const Transform* p = parentTransform();
  // World rotation is parent times local, so the parent's inverse goes on the left.
  setLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  const Transform* p = parentTransform();
  const Vec3 inParent = p != nullptr ? p->inverseTransformPoint(world) : world;
  // Undoes localMatrix() in reverse order: with position (10, 0, 0), no rotation and scale 2, the
  // point (14, 0, 0) becomes (2, 0, 0).
  return (glm::inverse(localRotation_) * (inParent - localPosition_)) / localScale_;
}

void Transform::lookAt(Vec3 worldTarget, Vec3 worldUp) {
  const Vec3 dir = worldTarget - position();
  // A target at the object's own position gives no direction to normalise, so the rotation is
  // kept.
  if (glm::length(dir) < 1e-6f) return;
  setRotation(glm::quatLookAtLH(glm::normalize(dir), worldUp));
}

}  // namespace engine
