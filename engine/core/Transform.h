#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are cached
// and derived through the parent chain only after a write to this transform or an ancestor (or a
// re-parenting) has marked them stale, so reading an untouched transform costs a flag test.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    invalidate();
  }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) {
    localRotation_ = glm::normalize(q);
    invalidate();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    invalidate();
  }
  Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(eulerDegrees(degrees)); }

  Vec3 position() const { return world().position; }
  void setPosition(Vec3 world);
  Quat rotation() const { return world().rotation; }
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(eulerDegrees(degrees)); }
  // Product of the scales up the chain (exact for unrotated or uniformly scaled chains).
  Vec3 lossyScale() const { return world().lossyScale; }

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localMatrix() const;
  Mat4 worldMatrix() const { return world().matrix; }
  Vec3 transformPoint(Vec3 local) const { return Vec3(world().matrix * Vec4(local, 1)); }
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * eulerDegrees(degrees)); }
  // Turns the forward axis towards a world point, keeping the world up axis up.
  void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

  // Counts the times the world values were derived anew: a reader that kept the count of its
  // last look knows the transform has not moved while changedSince(that count) is false.
  uint64_t worldVersion() const { return world().version; }
  bool changedSince(uint64_t version) const { return stale_ || cache_.version != version; }

  // The parent chain changed (re-parenting): this subtree's world values are stale.
  void invalidate();

 private:
  struct World {
    Mat4 matrix{1};
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 lossyScale{1, 1, 1};
    uint64_t version = 0;
  };

  const Transform* parentTransform() const;
  const World& world() const {
    if (stale_) refresh();
    return cache_;
  }
  void refresh() const;

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  // Stale implies every descendant is stale too, so invalidation stops at a stale node.
  mutable bool stale_ = true;
  mutable World cache_;
};

}  // namespace engine
