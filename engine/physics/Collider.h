#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class RigidBody;

// A shape in the physics world. Its own enabled switch and its object's activation put it in and
// take it out of the world; taking it out ends its contacts (the exit hooks run once).
// A collider whose object or an ancestor carries an enabled RigidBody moves with that body (it
// becomes part of the body's compound shape); any other collider is static and follows its
// transform. A trigger collider is a trigger volume: it reports enter / stay / exit and never
// pushes anything. The shape's size is scaled by the object's scale when it enters the world.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setTrigger(bool on);
  // Offset of the shape from the object's origin, in the object's local space.
  Vec3 center() const { return center_; }
  void setCenter(Vec3 c);
  // The body this collider moves with, or null when it is static (or out of the world).
  RigidBody* attachedBody() const { return body_; }
  // The body a standalone collider rides on (a trigger or mesh under a body), or null.
  RigidBody* carrier() const { return carrier_; }
  bool inWorld() const { return world_ != nullptr; }
  // Stable creation number: contact bookkeeping is ordered by it, so runs are deterministic.
  uint64_t serial() const { return serial_; }
  // Re-enters the world after a change of size, scale or attachment.
  void refresh();

  void onEnable() override;
  void onDisable() override;

  // Engine modules: the shape as Bullet sees it (scaled), built on demand.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const = 0;
  // Mesh colliders never join a body (Bullet cannot move concave meshes dynamically).
  virtual bool canJoinBody() const { return true; }

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  PhysicsWorld* world_ = nullptr;  // set while in the world
  RigidBody* body_ = nullptr;      // set while part of a body's compound shape
  RigidBody* carrier_ = nullptr;   // standalone but riding on this body (triggers, meshes)
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> standalone_;  // static colliders and triggers
  Vec3 lastPosition_{0, 0, 0};
  Quat lastRotation_{1, 0, 0, 0};
  uint64_t seenVersion_ = 0;  // the transform's world version at the last sync
  uint64_t serial_;
  Vec3 center_{0, 0, 0};
  bool trigger_ = false;
};

}  // namespace engine
