/*
 * Puts a collider in and out of the physics world and re-enters it when its shape or trigger state
 * changes; world_ is null while it is out, which makes the setters plain stores then.
 */
#include "engine/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
uint64_t g_nextSerial = 1;
const StaticReset resetSerials([] { g_nextSerial = 1; });
}  // namespace

Collider::Collider() : serial_(g_nextSerial++) {}

Collider::~Collider() {
  if (world_ != nullptr) world_->removeCollider(*this, false);
}

void Collider::onEnable() {
  engine().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
  if (world_ != nullptr) world_->removeCollider(*this, true);
}

void Collider::setTrigger(bool on) {
  if (on == trigger_) return;
  trigger_ = on;
  // A contact cannot turn into a trigger overlap: the old pairs end.
  if (PhysicsWorld* w = world_) {
    // removeCollider clears world_, so the add has to go through the local copy.
    w->removeCollider(*this, true);
    w->addCollider(*this);
  }
}

void Collider::setCenter(Vec3 c) {
  center_ = c;
  refresh();
}

void Collider::refresh() {
  if (PhysicsWorld* w = world_) {
    // Contacts are not ended here: the tracker knows pairs by serial, so one still touching at the
    // next step carries on as a stay.
    w->removeCollider(*this, false);
    w->addCollider(*this);
  }
}

}  // namespace engine
