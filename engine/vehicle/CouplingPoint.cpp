/*
 * Joins a towed point to a towing one with a ball joint and parts them again. Enabled towing
 * points register in a per-engine list; on a physics step an uncoupled towed point searches that
 * list, while a coupled one checks that its joint is still active. Both ends hold the same joint
 * id and point to each other, so link and detach change the two sides together.
 */
#include "engine/vehicle/CouplingPoint.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

namespace {

// The enabled towing points of an engine, so a trailer need not search the scene every step.
struct TowingPoints {
  explicit TowingPoints(Engine&) {}
  std::vector<CouplingPoint*> points;
};

RigidBody* bodyOf(const CouplingPoint& p) {
  RigidBody* b = p.object().getComponentInParent<RigidBody>();
  return b != nullptr && b->inWorld() ? b : nullptr;
}

}  // namespace

CouplingPoint::CouplingPoint(Role role, CouplingSettings settings)
    : role_(role), settings_(settings) {}

CouplingPoint::~CouplingPoint() = default;

void CouplingPoint::onEnable() {
  if (role_ == Role::Towing) engine().service<TowingPoints>().points.push_back(this);
}

void CouplingPoint::onDisable() {
  detach();
  if (role_ == Role::Towing)
    if (auto* s = engine().findService<TowingPoints>()) std::erase(s->points, this);
}

void CouplingPoint::detach() {
  CouplingPoint* other = partner_.get();
  if (other == nullptr) return;
  if (auto* world = engine().findService<PhysicsWorld>()) world->removeJoint(joint_);
  CouplingPoint& towed = role_ == Role::Towed ? *this : *other;
  // The towed side does the searching, so it remembers whom it left, and tryCouple waits until
  // they are apart.
  towed.lastPartner_ = role_ == Role::Towed ? other : this;
  partner_.reset();
  other->partner_.reset();
  joint_ = other->joint_ = 0;
  // Both sides are cleared before any listener runs, so a handler already sees the pair uncoupled.
  onDetached.invoke();
  other->onDetached.invoke();
}

void CouplingPoint::physicsStep() {
  if (role_ != Role::Towed) return;
  if (coupled()) {
    // A body that left the world took the joint with it.
    if (!engine().service<PhysicsWorld>().jointActive(joint_)) detach();
    return;
  }
  tryCouple();
}

void CouplingPoint::tryCouple() {
  const Vec3 here = transform().position();
  if (CouplingPoint* last = lastPartner_.get()) {
    // Returning here holds off every towing point, not just the last one, until the gap reaches
    // recoupleDistance; without the wait, a detached pair still within coupling range could join
    // again on the next step.
    if (glm::length(last->transform().position() - here) < settings_.recoupleDistance) return;
    lastPartner_.reset();
  }
  RigidBody* mine = bodyOf(*this);
  if (mine == nullptr) return;
  for (CouplingPoint* towing : engine().service<TowingPoints>().points) {
    if (towing->coupled()) continue;
    if (glm::length(towing->transform().position() - here) > settings_.coupleDistance) continue;
    RigidBody* theirs = bodyOf(*towing);
    if (theirs == nullptr || theirs == mine) continue;
    const auto joint = engine().service<PhysicsWorld>().addBallJoint(
        *theirs, towing->transform().position(), *mine, here);
    if (joint == 0) continue;
    link(*towing, joint);
    return;
  }
}

void CouplingPoint::link(CouplingPoint& towing, uint64_t joint) {
  partner_ = &towing;
  towing.partner_ = this;
  joint_ = towing.joint_ = joint;
  onCoupled.invoke();
  towing.onCoupled.invoke();
}

void CouplingPoint::step() {
  if (coupled()) whileCoupled.invoke();
}

}  // namespace engine
