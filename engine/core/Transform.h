#pragma once

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent; world values are derived
// through the parent chain on every read, so they never go stale.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; }
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q) { localRotation_ = glm::normalize(q); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; }
  Vec3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
  void setLocalEulerAngles(Vec3 degrees) { localRotation_ = eulerDegrees(degrees); }

  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  Vec3 eulerAngles() const { return toEulerDegrees(rotation()); }
  void setEulerAngles(Vec3 degrees) { setRotation(eulerDegrees(degrees)); }
  // Product of the scales up the chain (exact for unrotated or uniformly scaled chains).
  Vec3 lossyScale() const;

  Vec3 forward() const { return rotation() * kForward; }
  Vec3 right() const { return rotation() * kRight; }
  Vec3 up() const { return rotation() * kUp; }

  Mat4 localMatrix() const;
  Mat4 worldMatrix() const;
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
  Vec3 inverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

  void translate(Vec3 worldDelta) { setPosition(position() + worldDelta); }
  // Rotates about the object's own axes by Euler degrees.
  void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * eulerDegrees(degrees)); }
  // Turns the forward axis towards a world point, keeping the world up axis up.
  void lookAt(Vec3 worldTarget, Vec3 worldUp = kUp);

 private:
  const Transform* parentTransform() const;

  SceneObject* owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
