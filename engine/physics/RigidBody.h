#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;

// A body that the physics world moves. A dynamic body is moved by forces and contacts and writes
// its object's world transform after each fixed step; writing the transform of a dynamic body
// yourself teleports it (its velocities are kept). A kinematic body follows its object's
// transform (tweens and scripts move it); the world derives its velocity from the motion, so it
// pushes dynamic bodies out of its way but is never pushed itself.
// Its colliders are the enabled colliders of its object and of descendants that have no nearer
// body. The body's origin is its object's origin; `centerOfMass` shifts the mass centre.
class RigidBody : public Component {
 public:
  explicit RigidBody(float mass = 1.0f, bool kinematic = false);
  ~RigidBody() override;

  float mass() const { return mass_; }
  void setMass(float mass);
  bool isKinematic() const { return kinematic_; }
  void setKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  Vec3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vec3 local);
  void setDamping(float linear, float angular);

  // World-space velocities; angular in radians per second.
  Vec3 linearVelocity() const;
  void setLinearVelocity(Vec3 v);
  Vec3 angularVelocity() const;
  void setAngularVelocity(Vec3 w);
  // The velocity when the last step began: what a collision report measures an impact by.
  Vec3 velocityAtStepStart() const { return stepStartVelocity_; }

  bool inWorld() const { return world_ != nullptr; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  void onEnable() override;
  void onDisable() override;

  // Engine modules (vehicles, joints): the Bullet body. It lives as long as this component.
  btRigidBody& bulletBody() const { return *body_; }

 private:
  friend class PhysicsWorld;

  void applyMassProperties();
  // Object pose <-> body pose (the body sits at the centre of mass).
  void pullPoseFromTransform();
  void pushPoseToTransform();

  PhysicsWorld* world_ = nullptr;
  // Compound of the colliders, or empty; null when a single centred collider's shape is used.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;  // compound child order
  Vec3 writtenPosition_{0, 0, 0};     // what the last step wrote into the transform
  Quat writtenRotation_{1, 0, 0, 0};
  uint64_t seenVersion_ = 0;  // the transform's world version at the last sync or write
  Vec3 stepStartVelocity_{0, 0, 0};
  Vec3 centerOfMass_{0, 0, 0};
  float mass_;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool kinematic_;
  bool useGravity_ = true;
  bool shapeDirty_ = true;
};

}  // namespace engine
