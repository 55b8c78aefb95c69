#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"

class btDiscreteDynamicsWorld;
class btTypedConstraint;

namespace engine {

class Collider;
class RigidBody;

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
  RigidBody* body = nullptr;      // the body it moves with, if any
};

struct RaycastOptions {
  uint32_t layerMask = kAllLayers;  // layers of the colliders that can be hit
  bool hitTriggers = false;
  const RigidBody* ignore = nullptr;  // e.g. the caster's own body
  // Colliders it says yes to are passed over too (a camera's own vehicle and riders).
  std::function<bool(const Collider&)> skip = nullptr;
};

// The nearest solid geometry around a point: how far its surface is (negative when the point
// lies inside a solid shape) and whose it is.
struct NearestSolid {
  float distance = 0;
  Collider* collider = nullptr;
};

// The physics world of an engine (a service: engine.service<PhysicsWorld>()). It steps on the
// engine's fixed step (a Phase::FixedStep handler), after the components' physicsStep:
//   1. kinematic bodies and static colliders take their objects' transforms; dynamic bodies whose
//      transform was written since the last step are teleported there;
//   2. Bullet steps once by the fixed delta;
//   3. dynamic bodies write their objects' transforms;
//   4. trigger and collision hooks are delivered (exits first, then enters and stays, in the
//      order of the colliders' creation).
class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;
  ~PhysicsWorld();

  Vec3 gravity() const;
  void setGravity(Vec3 g);

  // Layer filtering: pairs of layers that never touch. Changes apply to pairs that start after.
  LayerMatrix& layers() { return layers_; }
  const LayerMatrix& layers() const { return layers_; }

  // The closest hit along a ray, or nothing.
  std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                    const RaycastOptions& options = {});
  // The first hit of a ball of `radius` swept along a ray; `distance` is how far its centre
  // travelled before touching, `point` the touching point. A ball that starts touching
  // something reports it at distance 0.
  std::optional<RaycastHit> sphereCast(Vec3 origin, Vec3 direction, float radius, float maxDistance,
                                       const RaycastOptions& options = {});
  // The nearest solid collider whose surface lies within `reach` of the point (triggers never
  // count), or nothing. A point inside a triangle mesh is not inside anything: meshes are open.
  std::optional<NearestSolid> nearestSolid(Vec3 point, float reach,
                                           const RaycastOptions& options = {});

  // A ball joint that pulls a point of body a (given in world space now) and a point of body b
  // together and holds them there (trailer couplings). It ends by removeJoint or when either
  // body leaves the world. Returns 0 when either body is out of the world.
  using JointId = uint64_t;
  JointId addBallJoint(RigidBody& a, Vec3 pointOnA, RigidBody& b, Vec3 pointOnB);
  void removeJoint(JointId id);
  bool jointActive(JointId id) const;

  // One step of `dt` seconds; the engine calls it on every fixed step.
  void step(float dt);

  const ContactTracker& contacts() const { return tracker_; }
  size_t bodyCount() const { return bodies_.size(); }
  size_t staticCount() const { return standalone_.size(); }

  // Engine modules (vehicles): the Bullet world.
  btDiscreteDynamicsWorld& bullet();

  // Components call these from their enable and disable hooks.
  void addCollider(Collider& c);
  // `endContacts` is false when the collider only moves between a body and the static set.
  void removeCollider(Collider& c, bool endContacts);
  void addBody(RigidBody& b);
  void removeBody(RigidBody& b);
  void shapeChanged(RigidBody& b);
  void kinematicChanged(RigidBody& b);

 private:
  struct Bullet;
  struct Joint {
    JointId id;
    RigidBody* a;
    RigidBody* b;
    std::unique_ptr<btTypedConstraint> constraint;
  };

  void rebuildDirtyBodies();
  void rebuildShape(RigidBody& b);
  void syncFromTransforms();
  void writeTransforms();
  void addStandalone(Collider& c);
  void removeJointsOf(const RigidBody& b);

  Engine& engine_;
  std::unique_ptr<Bullet> bt_;
  LayerMatrix layers_;
  ContactTracker tracker_;
  std::vector<RigidBody*> bodies_;     // in the world, in order of entry
  std::vector<Collider*> standalone_;  // static colliders and triggers, in order of entry
  std::vector<RigidBody*> dirty_;      // bodies whose compound shape must be rebuilt
  std::vector<Joint> joints_;
  JointId nextJoint_ = 1;
  Engine::PhaseHandlerId handler_ = 0;
};

}  // namespace engine
