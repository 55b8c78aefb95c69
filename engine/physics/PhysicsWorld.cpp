#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::bodyOf;
using physics_detail::colliderOf;
using physics_detail::fromBt;
using physics_detail::layerOf;
using physics_detail::toBt;

namespace {

// Which pairs the broad phase hands to the narrow phase.
struct PairFilter : btOverlapFilterCallback {
  const LayerMatrix* layers = nullptr;

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const RigidBody* b0 = bodyOf(*o0);
    const RigidBody* b1 = bodyOf(*o1);
    if (b0 == nullptr && b1 == nullptr) {
      // Two shapes without bodies: only a trigger riding on a body meets static shapes.
      const Collider* c0 = colliderOf(*o0, -1);
      const Collider* c1 = colliderOf(*o1, -1);
      if (c0 == nullptr || c1 == nullptr || c0->isTrigger() == c1->isTrigger()) return false;
      const Collider* trigger = c0->isTrigger() ? c0 : c1;
      const Collider* other = c0->isTrigger() ? c1 : c0;
      if (trigger->carrier() == nullptr || trigger->carrier() == other->carrier()) return false;
    } else if (b0 == nullptr || b1 == nullptr) {
      // A body never meets the triggers and meshes it carries itself.
      const Collider* c = colliderOf(b0 == nullptr ? *o0 : *o1, -1);
      if (c == nullptr || c->carrier() == (b0 == nullptr ? b1 : b0)) return false;
    }
    // Bodies held by a joint do not collide with each other.
    if (!o0->checkCollideWith(o1)) return false;
    return layers->collide(layerOf(*o0), layerOf(*o1));
  }
};

// Positions closer than this are the same: transforms read back what a step wrote with rounding.
constexpr float kPoseTolerance = 1e-4f;
// A kinematic body that jumps further than this in one step was placed, not moved: it gets no
// velocity from the jump (which would fling whatever it touches).
constexpr float kTeleportDistance = 5.0f;

bool samePose(Vec3 p0, Quat q0, Vec3 p1, Quat q1) {
  return glm::length(p0 - p1) < kPoseTolerance && std::abs(glm::dot(q0, q1)) > 1 - kPoseTolerance;
}

Vec3 absScale(const Transform& t) {
  return glm::abs(t.lossyScale());
}

// Static and kinematic shapes pass through each other without a collision (the contact tracker
// drops their points), so their pairs skip the narrow phase: fence segments lying against each
// other and the ground cost nothing. Pairs with a trigger are always tested.
struct SolidDispatcher : btCollisionDispatcher {
  explicit SolidDispatcher(btCollisionConfiguration* config) : btCollisionDispatcher(config) {
    setNearCallback(&nearCallback);
  }

  static bool stillSolid(const btCollisionObject& o) {
    return o.isStaticOrKinematicObject() && o.hasContactResponse();
  }

  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (stillSolid(*o0) && stillSolid(*o1)) return;
    defaultNearCallback(pair, dispatcher, info);
  }
};

// Bullet's default pools hold 4096 contact manifolds and as many collision algorithms, 4 MB
// written through when the world is made; a level keeps far fewer pairs in touch at once, and
// Bullet takes any beyond a pool from the heap, so the sizes change memory, not behaviour.
btDefaultCollisionConstructionInfo poolSizes() {
  constexpr int kPooled = 1024;
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = kPooled;
  info.m_defaultMaxCollisionAlgorithmPoolSize = kPooled;
  return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
  btDefaultCollisionConfiguration config{poolSizes()};
  SolidDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PairFilter filter;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
};

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), bt_(std::make_unique<Bullet>()) {
  bt_->filter.layers = &layers_;
  bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
  // Static shapes stay put unless their transform moves; those we refresh ourselves.
  bt_->world.setForceUpdateAllAabbs(false);
  bt_->world.setGravity(btVector3(0, -9.81f, 0));
  handler_ =
      engine_.addPhaseHandler(Phase::FixedStep, [this] { step(engine_.clock().fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
  engine_.removePhaseHandler(handler_);
  for (Joint& j : joints_)
    bt_->world.removeConstraint(j.constraint.get());
}

btDiscreteDynamicsWorld& PhysicsWorld::bullet() {
  return bt_->world;
}

Vec3 PhysicsWorld::gravity() const {
  return fromBt(bt_->world.getGravity());
}

void PhysicsWorld::setGravity(Vec3 g) {
  bt_->world.setGravity(toBt(g));
  for (RigidBody* b : bodies_)
    if (b->useGravity()) b->bulletBody().setGravity(toBt(g));
}

// ---- membership ----

void PhysicsWorld::addCollider(Collider& c) {
  RigidBody* nearest = c.object().getComponentInParent<RigidBody>();
  RigidBody* carrier = nearest != nullptr && nearest->inWorld() ? nearest : nullptr;
  c.world_ = this;
  if (carrier != nullptr && !c.isTrigger() && c.canJoinBody()) {
    c.body_ = carrier;
    carrier->colliders_.push_back(&c);
    rebuildShape(*carrier);
    return;
  }
  c.carrier_ = carrier;
  addStandalone(c);
}

void PhysicsWorld::addStandalone(Collider& c) {
  const Transform& t = c.transform();
  c.shape_ = c.makeShape(absScale(t));
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(c.shape_.get());
  c.lastPosition_ = t.position();
  c.lastRotation_ = t.rotation();
  c.seenVersion_ = t.worldVersion();
  obj->setWorldTransform(
      toBt(c.lastPosition_ + c.lastRotation_ * (c.center() * absScale(t)), c.lastRotation_));
  physics_detail::tagObject(*obj, c);
  if (c.isTrigger()) {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    obj->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    obj->setCollisionFlags(obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    obj->forceActivationState(ISLAND_SLEEPING);
  }
  bt_->world.addCollisionObject(obj.get(), btBroadphaseProxy::AllFilter,
                                btBroadphaseProxy::AllFilter);
  c.standalone_ = std::move(obj);
  standalone_.push_back(&c);
}

void PhysicsWorld::removeCollider(Collider& c, bool endContacts) {
  if (RigidBody* b = c.body_) {
    std::erase(b->colliders_, &c);
    c.body_ = nullptr;
    rebuildShape(*b);  // the old compound still points at this collider's shape
  } else if (c.standalone_) {
    bt_->world.removeCollisionObject(c.standalone_.get());
    std::erase(standalone_, &c);
    c.standalone_.reset();
  }
  c.shape_.reset();
  c.world_ = nullptr;
  c.carrier_ = nullptr;
  if (endContacts) tracker_.endContactsOf(c);
}

void PhysicsWorld::addBody(RigidBody& b) {
  b.world_ = this;
  // Colliders already in the world whose nearest body is this one move over to it.
  for (Collider* c : b.object().getComponentsInChildren<Collider>()) {
    if (!c->inWorld() || c->body_ == &b) continue;
    if (c->object().getComponentInParent<RigidBody>() != &b) continue;
    if (!c->isTrigger() && c->canJoinBody()) {
      removeCollider(*c, false);
      c->world_ = this;
      c->body_ = &b;
      b.colliders_.push_back(c);
    } else {
      c->carrier_ = &b;
    }
  }
  btRigidBody& body = b.bulletBody();
  b.applyMassProperties();
  b.pullPoseFromTransform();
  body.setInterpolationWorldTransform(body.getWorldTransform());
  rebuildShape(b);
  bt_->world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
  // Bodies never sleep: contacts and triggers stay exact, and steps stay comparable.
  body.forceActivationState(DISABLE_DEACTIVATION);
  body.setGravity(b.useGravity() ? bt_->world.getGravity() : btVector3(0, 0, 0));
  bodies_.push_back(&b);
}

void PhysicsWorld::removeBody(RigidBody& b) {
  removeJointsOf(b);
  bt_->world.removeRigidBody(&b.bulletBody());
  std::erase(bodies_, &b);
  b.world_ = nullptr;
  // The body keeps no shape of its colliders; they stay in the world as static shapes.
  const std::vector<Collider*> colliders = std::move(b.colliders_);
  b.colliders_.clear();
  rebuildShape(b);
  for (Collider* c : colliders) {
    c->body_ = nullptr;
    c->world_ = nullptr;
    addCollider(*c);
  }
  for (Collider* c : standalone_)
    if (c->carrier() == &b) c->carrier_ = nullptr;
}

void PhysicsWorld::shapeChanged(RigidBody& b) {
  rebuildShape(b);
}

void PhysicsWorld::rebuildShape(RigidBody& b) {
  btRigidBody& body = b.bulletBody();
  const bool wasIn = body.isInWorld();
  if (wasIn) bt_->world.removeRigidBody(&body);

  std::unique_ptr<btCollisionShape> own;  // the body's own shape: empty or a compound
  btCollisionShape* used = nullptr;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;
  if (b.colliders_.empty()) {
    own = std::make_unique<btEmptyShape>();
    used = own.get();
  } else {
    const Transform& bt = b.transform();
    const Quat inv = glm::inverse(bt.rotation());
    std::vector<btTransform> poses;
    for (Collider* c : b.colliders_) {
      const Transform& ct = c->transform();
      const Vec3 scale = absScale(ct);
      const Vec3 world = ct.position() + ct.rotation() * (c->center() * scale);
      // Child pose relative to the body's mass centre.
      const Vec3 local = inv * (world - bt.position()) - b.centerOfMass();
      const Quat turn = inv * ct.rotation();
      childShapes.push_back(c->makeShape(scale));
      poses.push_back(toBt(local, turn));
    }
    const btTransform& only = poses.front();
    if (poses.size() == 1 && only.getOrigin().length() < kPoseTolerance &&
        std::abs(only.getRotation().getW()) > 1 - kPoseTolerance) {
      // One centred shape is the body's own: Bullet sweeps convex bodies (continuous
      // collision), never compounds.
      used = childShapes.front().get();
    } else {
      auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(poses.size()));
      for (size_t i = 0; i < poses.size(); ++i)
        compound->addChildShape(poses[i], childShapes[i].get());
      own = std::move(compound);
      used = own.get();
    }
  }
  body.setCollisionShape(used);
  // Continuous collision: a convex body moving more than half its thinnest size in a step is
  // swept, so a fast crate cannot pass through a thin wall between two steps.
  if (!b.colliders_.empty()) {
    btVector3 lo, hi;
    used->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const btScalar thinnest = std::min({size.x(), size.y(), size.z()});
    body.setCcdMotionThreshold(thinnest * 0.5f);
    body.setCcdSweptSphereRadius(thinnest * 0.4f);
  }
  // Replace the old shapes only now that nothing points at them.
  b.shape_ = std::move(own);
  for (size_t i = 0; i < b.colliders_.size(); ++i)
    b.colliders_[i]->shape_ = std::move(childShapes[i]);
  b.applyMassProperties();
  if (wasIn) {
    bt_->world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
}

void PhysicsWorld::kinematicChanged(RigidBody& b) {
  btRigidBody& body = b.bulletBody();
  // A body let go from kinematic starts at rest: its derived velocity may come from a placement.
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  b.applyMassProperties();
  if (b.isKinematic()) b.pullPoseFromTransform();
  body.setInterpolationWorldTransform(body.getWorldTransform());
}

// ---- stepping ----

// Only transforms written since the last look are read: untouched bodies and static props cost a
// version check.
void PhysicsWorld::syncFromTransforms() {
  for (RigidBody* b : bodies_) {
    const Transform& t = b->transform();
    if (!t.changedSince(b->seenVersion_)) continue;
    btRigidBody& body = b->bulletBody();
    if (b->isKinematic()) {
      const btVector3 before = body.getWorldTransform().getOrigin();
      b->pullPoseFromTransform();
      if ((body.getWorldTransform().getOrigin() - before).length() > kTeleportDistance)
        body.setInterpolationWorldTransform(body.getWorldTransform());
    } else if (!samePose(t.position(), t.rotation(), b->writtenPosition_, b->writtenRotation_)) {
      b->pullPoseFromTransform();  // a script placed it
      body.setInterpolationWorldTransform(body.getWorldTransform());
      b->writtenPosition_ = t.position();
      b->writtenRotation_ = t.rotation();
    }
    b->seenVersion_ = t.worldVersion();
  }
  for (Collider* c : standalone_) {
    const Transform& t = c->transform();
    if (!t.changedSince(c->seenVersion_)) continue;
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    c->seenVersion_ = t.worldVersion();
    if (samePose(p, q, c->lastPosition_, c->lastRotation_)) continue;
    c->lastPosition_ = p;
    c->lastRotation_ = q;
    c->standalone_->setWorldTransform(toBt(p + q * (c->center() * absScale(t)), q));
    bt_->world.updateSingleAabb(c->standalone_.get());
  }
}

void PhysicsWorld::writeTransforms() {
  for (RigidBody* b : bodies_)
    if (!b->isKinematic()) {
      b->pushPoseToTransform();
      b->seenVersion_ = b->transform().worldVersion();
    }
}

void PhysicsWorld::step(float dt) {
  syncFromTransforms();
  for (RigidBody* b : bodies_)
    b->stepStartVelocity_ = b->linearVelocity();
  bt_->world.stepSimulation(dt, 0, dt);
  writeTransforms();
  tracker_.update(bt_->dispatcher);
}

// ---- queries ----

namespace {

// Whether a query with these options passes over the collider.
bool passesOver(const Collider* c, const RaycastOptions& o) {
  if (c == nullptr || (c->isTrigger() && !o.hitTriggers)) return true;
  if ((o.layerMask & layerBit(c->object().layer())) == 0) return true;
  if (o.ignore != nullptr && (c->carrier() == o.ignore || c->attachedBody() == o.ignore))
    return true;
  return o.skip && o.skip(*c);
}

bool ignoredObject(const btBroadphaseProxy* proxy, const RaycastOptions& o) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return o.ignore != nullptr && bodyOf(*object) == o.ignore;
}

int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info != nullptr ? info->m_triangleIndex : -1;
}

struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  ClosestHit(const btVector3& from, const btVector3& to, const RaycastOptions& o)
      : ClosestRayResultCallback(from, to), options(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !ignoredObject(proxy, options);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    Collider* c = colliderOf(*r.m_collisionObject, childIndexOf(r.m_localShapeInfo));
    if (passesOver(c, options)) return m_closestHitFraction;
    collider = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }

  const RaycastOptions& options;
  Collider* collider = nullptr;
};

struct ClosestSweep : btCollisionWorld::ClosestConvexResultCallback {
  ClosestSweep(const btVector3& from, const btVector3& to, const RaycastOptions& o)
      : ClosestConvexResultCallback(from, to), options(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !ignoredObject(proxy, options);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    Collider* c = colliderOf(*r.m_hitCollisionObject, childIndexOf(r.m_localShapeInfo));
    if (passesOver(c, options)) return m_closestHitFraction;
    collider = c;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }

  const RaycastOptions& options;
  Collider* collider = nullptr;
};

// Contacts of a ball of radius `reach` around the point: each one's depth tells how far the
// surface it touched is from the centre.
struct NearestContact : btCollisionWorld::ContactResultCallback {
  NearestContact(const btCollisionObject& ball, float radius, const RaycastOptions& o)
      : probe(ball), reach(radius), options(o) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !ignoredObject(proxy, options);
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    const btCollisionObjectWrapper* other = a->getCollisionObject() == &probe ? b : a;
    Collider* c = colliderOf(*other->getCollisionObject(), other->m_index);
    if (passesOver(c, options)) return 0;
    const float distance = reach + static_cast<float>(cp.getDistance());
    if (distance <= reach && (nearest == nullptr || distance < best)) {
      nearest = c;
      best = distance;
    }
    return 0;
  }

  const btCollisionObject& probe;
  float reach;
  const RaycastOptions& options;
  Collider* nearest = nullptr;
  float best = 0;
};

RaycastHit hitOf(const btVector3& point, const btVector3& normal, float distance, Collider* c) {
  RaycastHit out;
  out.point = fromBt(point);
  out.normal = glm::length(fromBt(normal)) > 0 ? glm::normalize(fromBt(normal)) : Vec3{0, 1, 0};
  out.distance = distance;
  out.collider = c;
  out.object = &c->object();
  out.body = c->attachedBody();
  return out;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                const RaycastOptions& options) {
  const float len = glm::length(direction);
  if (len <= 0 || maxDistance <= 0) return std::nullopt;
  const Vec3 dir = direction / len;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  ClosestHit hit(from, to, options);
  bt_->world.rayTest(from, to, hit);
  if (!hit.hasHit() || hit.collider == nullptr) return std::nullopt;
  return hitOf(hit.m_hitPointWorld, hit.m_hitNormalWorld,
               static_cast<float>(hit.m_closestHitFraction) * maxDistance, hit.collider);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vec3 origin, Vec3 direction, float radius,
                                                   float maxDistance,
                                                   const RaycastOptions& options) {
  const float len = glm::length(direction);
  if (len <= 0 || maxDistance <= 0 || radius <= 0) return std::nullopt;
  const Vec3 dir = direction / len;
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + dir * maxDistance);
  const btSphereShape ball(radius);
  ClosestSweep hit(from, to, options);
  bt_->world.convexSweepTest(&ball, btTransform(btQuaternion::getIdentity(), from),
                             btTransform(btQuaternion::getIdentity(), to), hit);
  if (!hit.hasHit() || hit.collider == nullptr) return std::nullopt;
  return hitOf(hit.m_hitPointWorld, hit.m_hitNormalWorld,
               static_cast<float>(hit.m_closestHitFraction) * maxDistance, hit.collider);
}

std::optional<NearestSolid> PhysicsWorld::nearestSolid(Vec3 point, float reach,
                                                       const RaycastOptions& options) {
  if (reach <= 0) return std::nullopt;
  btSphereShape ball(reach);
  btCollisionObject probe;
  probe.setCollisionShape(&ball);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(point)));
  RaycastOptions solid = options;
  solid.hitTriggers = false;
  NearestContact contacts(probe, reach, solid);
  bt_->world.contactTest(&probe, contacts);
  if (contacts.nearest == nullptr) return std::nullopt;
  return NearestSolid{contacts.best, contacts.nearest};
}

// ---- joints ----

PhysicsWorld::JointId PhysicsWorld::addBallJoint(RigidBody& a, Vec3 pointOnA, RigidBody& b,
                                                 Vec3 pointOnB) {
  if (!a.inWorld() || !b.inWorld() || &a == &b) return 0;
  btRigidBody& ra = a.bulletBody();
  btRigidBody& rb = b.bulletBody();
  auto c = std::make_unique<btPoint2PointConstraint>(
      ra, rb, ra.getCenterOfMassTransform().inverse() * toBt(pointOnA),
      rb.getCenterOfMassTransform().inverse() * toBt(pointOnB));
  bt_->world.addConstraint(c.get(), true);
  // Contacts the two had before the joint would otherwise linger in the pair cache.
  bt_->broadphase.getOverlappingPairCache()->removeOverlappingPair(
      ra.getBroadphaseHandle(), rb.getBroadphaseHandle(), &bt_->dispatcher);
  const JointId id = nextJoint_++;
  joints_.push_back(Joint{id, &a, &b, std::move(c)});
  return id;
}

void PhysicsWorld::removeJoint(JointId id) {
  auto it =
      std::find_if(joints_.begin(), joints_.end(), [id](const Joint& j) { return j.id == id; });
  if (it == joints_.end()) return;
  bt_->world.removeConstraint(it->constraint.get());
  joints_.erase(it);
}

bool PhysicsWorld::jointActive(JointId id) const {
  return std::any_of(joints_.begin(), joints_.end(), [id](const Joint& j) { return j.id == id; });
}

void PhysicsWorld::removeJointsOf(const RigidBody& b) {
  for (auto it = joints_.begin(); it != joints_.end();) {
    if (it->a != &b && it->b != &b) {
      ++it;
      continue;
    }
    bt_->world.removeConstraint(it->constraint.get());
    it = joints_.erase(it);
  }
}

}  // namespace engine
