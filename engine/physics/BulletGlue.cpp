/*
 * Ties Bullet collision objects back to the engine: tagging stores a kind in the user index and
 * the owner in the user pointer, and the lookups check that kind before casting. layerOf builds on
 * both lookups, trying the body first and then the standalone collider.
 */
#include "engine/physics/BulletGlue.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine::physics_detail {

btTransform toBt(Vec3 position, Quat rotation) {
  return btTransform(toBt(rotation), toBt(position));
}

void tagObject(btCollisionObject& object, RigidBody& body) {
  object.setUserIndex(static_cast<int>(ObjectKind::Body));
  object.setUserPointer(&body);
}

void tagObject(btCollisionObject& object, Collider& collider) {
  object.setUserIndex(static_cast<int>(ObjectKind::Collider));
  object.setUserPointer(&collider);
}

RigidBody* bodyOf(const btCollisionObject& object) {
  if (object.getUserIndex() != static_cast<int>(ObjectKind::Body)) return nullptr;
  return static_cast<RigidBody*>(object.getUserPointer());
}

Collider* colliderOf(const btCollisionObject& object, int childIndex) {
  if (object.getUserIndex() == static_cast<int>(ObjectKind::Collider))
    return static_cast<Collider*>(object.getUserPointer());
  const RigidBody* body = bodyOf(object);
  if (body == nullptr) return nullptr;
  const auto& colliders = body->colliders();
  // The compound's children are added in the order of the body's collider list, so a child index
  // is also an index into that list.
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < colliders.size())
    return colliders[static_cast<size_t>(childIndex)];
  // A lone collider may be used without a compound, so its index need not name a child; with
  // several, an unusable index gives null.
  return colliders.size() == 1 ? colliders.front() : nullptr;
}

int layerOf(const btCollisionObject& object) {
  if (const RigidBody* body = bodyOf(object)) return body->object().layer();
  if (const Collider* c = colliderOf(object, -1)) return c->object().layer();
  return 0;
}

}  // namespace engine::physics_detail
