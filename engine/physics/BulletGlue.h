#pragma once

// Bullet glue shared by the physics and vehicle modules: conversions and what a Bullet collision
// object stands for.

#include <LinearMath/btTransform.h>

#include "engine/core/Math.h"

class btCollisionObject;

namespace engine {
class Collider;
class RigidBody;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 toBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 fromBt(const btVector3& v) {
  return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline btQuaternion toBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat fromBt(const btQuaternion& q) {
  return Quat{static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
              static_cast<float>(q.z())};
}
btTransform toBt(Vec3 position, Quat rotation);

// Every collision object we add carries one of these kinds in its user index.
enum class ObjectKind : int { Body = 1, Collider = 2 };

void tagObject(btCollisionObject& object, RigidBody& body);
void tagObject(btCollisionObject& object, Collider& collider);
// The body a Bullet object is, or null for static colliders and triggers.
RigidBody* bodyOf(const btCollisionObject& object);
// The collider a contact or ray hit touched: a standalone collider, or the compound child
// `childIndex` of a body.
Collider* colliderOf(const btCollisionObject& object, int childIndex);
// The layer the broad phase filters a Bullet object by (a body's object's, or the collider's).
int layerOf(const btCollisionObject& object);

}  // namespace engine::physics_detail
