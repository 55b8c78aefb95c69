/*
 * Wraps a Bullet body that exists from construction, so mass, damping and velocities can be set
 * before it enters a world. Enabling hands it to the PhysicsWorld service, and disabling takes it
 * out again. applyMassProperties turns the stored settings into Bullet's mass, inertia and flags,
 * while the two pose methods convert between the object's origin and the body's centre of mass.
 */
#include "engine/physics/RigidBody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

namespace {
// Bullet reads a mass of 0 as "static"; a dynamic body always weighs something.
constexpr float kMinMass = 1e-3f;
}  // namespace

RigidBody::RigidBody(float mass, bool kinematic)
    : shape_(std::make_unique<btEmptyShape>()),
      mass_(std::max(mass, kMinMass)),
      kinematic_(kinematic) {
  btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape_.get());
  body_ = std::make_unique<btRigidBody>(info);
  physics_detail::tagObject(*body_, *this);
  applyMassProperties();
}

RigidBody::~RigidBody() {
  // The world keeps raw pointers to its bodies, so one that is still in it must leave before its
  // memory goes.
  if (world_ != nullptr) world_->removeBody(*this);
}

void RigidBody::onEnable() {
  engine().service<PhysicsWorld>().addBody(*this);
}

void RigidBody::onDisable() {
  if (world_ != nullptr) world_->removeBody(*this);
}

void RigidBody::setMass(float mass) {
  mass_ = std::max(mass, kMinMass);
  applyMassProperties();
}

void RigidBody::setKinematic(bool on) {
  if (on == kinematic_) return;
  kinematic_ = on;
  if (world_ != nullptr)
    world_->kinematicChanged(*this);
  else
    applyMassProperties();
}

void RigidBody::setUseGravity(bool on) {
  useGravity_ = on;
  if (world_ != nullptr) body_->setGravity(on ? toBt(world_->gravity()) : btVector3(0, 0, 0));
}

void RigidBody::setCenterOfMass(Vec3 local) {
  centerOfMass_ = local;
  if (world_ == nullptr) return;
  // Recomputes the body pose with the new offset; otherwise the next pushPoseToTransform would
  // subtract it from the old pose and shift the object.
  pullPoseFromTransform();
  world_->shapeChanged(*this);
}

void RigidBody::setDamping(float linear, float angular) {
  linearDamping_ = linear;
  angularDamping_ = angular;
  body_->setDamping(linear, angular);
}

Vec3 RigidBody::linearVelocity() const {
  return fromBt(body_->getLinearVelocity());
}
void RigidBody::setLinearVelocity(Vec3 v) {
  body_->setLinearVelocity(toBt(v));
}
Vec3 RigidBody::angularVelocity() const {
  return fromBt(body_->getAngularVelocity());
}
void RigidBody::setAngularVelocity(Vec3 w) {
  body_->setAngularVelocity(toBt(w));
}
void RigidBody::applyMassProperties() {
  int flags = body_->getCollisionFlags();
  if (kinematic_) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setMassProps(0, btVector3(0, 0, 0));
  } else {
    flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    btVector3 inertia(0, 0, 0);
    if (colliders_.empty())
      inertia = btVector3(mass_, mass_, mass_);  // a point-like body still turns
    else
      body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setMassProps(mass_, inertia);
  }
  // setMassProps marks a massless body static. Writing back the flags read before that call drops
  // the mark and leaves a kinematic body just kinematic.
  body_->setCollisionFlags(flags);
  // setMassProps changes only the local inertia, so the world-space tensor has to be refreshed.
  body_->updateInertiaTensor();
  body_->setDamping(linearDamping_, angularDamping_);
}

void RigidBody::pullPoseFromTransform() {
  const Transform& t = transform();
  const Quat q = t.rotation();
  // With an unrotated object at y = 2 and a centre at y = -0.5, the body sits at y = 1.5;
  // pushPoseToTransform gets 2 back.
  body_->setWorldTransform(toBt(t.position() + q * centerOfMass_, q));
}

void RigidBody::pushPoseToTransform() {
  const btTransform& w = body_->getWorldTransform();
  const Quat q = fromBt(w.getRotation());
  Transform& t = transform();
  t.setPosition(fromBt(w.getOrigin()) - q * centerOfMass_);
  t.setRotation(q);
  writtenPosition_ = t.position();
  writtenRotation_ = t.rotation();
}

}  // namespace engine
