/*
 * Turns one step's contact points into events and hands them to the objects involved. update()
 * groups the points by collider pair into a sorted map, compares that with live_, the pairs
 * already begun, and queues exits, enters and stays; drain() then delivers them one by one.
 * endContactsOf() adds exits for a collider that leaves, even from inside a hook. Since hooks can
 * remove or destroy colliders, pairs hold handles, and deliver() reads them again between its two
 * receivers.
 */
#include "engine/physics/ContactTracker.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <iterator>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletGlue.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::colliderOf;
using physics_detail::fromBt;

namespace {

// A collider without an attached body, or on a kinematic one, counts as not dynamic.
bool isDynamic(const Collider& c) {
  const RigidBody* b = c.attachedBody();
  return b != nullptr && !b->isKinematic();
}

// A trigger riding on a body speaks for that body as a solid collider of it would.
RigidBody* movesWith(const Collider& c) {
  return c.attachedBody() != nullptr ? c.attachedBody() : c.carrier();
}

// Uses the velocity from before the simulation, since the solver may already have changed the
// current one when contacts are read; without an attached body it is zero.
Vec3 velocityOf(const Collider& c) {
  const RigidBody* b = c.attachedBody();
  return b != nullptr ? b->velocityAtStepStart() : Vec3{0, 0, 0};
}

// The objects whose components hear about a collider's contacts: its own, and the object of the
// body it moves with when that is another one.
template <class Fn>
void forEachReceiver(Collider& c, const Handle<RigidBody>& body, Fn&& fn) {
  fn(c.object());
  RigidBody* b = body.get();
  if (b != nullptr && &b->object() != &c.object()) fn(b->object());
}

}  // namespace

// Ordering by serial gives a pair the same key whichever way round Bullet reports it: serials 7
// and 3 give (3, 7).
ContactTracker::Key ContactTracker::keyOf(const Collider& a, const Collider& b) {
  return a.serial() < b.serial() ? Key{a.serial(), b.serial()} : Key{b.serial(), a.serial()};
}

void ContactTracker::update(btDispatcher& dispatcher) {
  std::map<Key, Event> current;
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    // Pairs the narrow phase no longer looks at (joined by a joint) keep stale points.
    if (!dispatcher.needsCollision(o0, o1)) continue;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& pt = m->getContactPoint(p);
      Collider* c0 = colliderOf(*o0, pt.m_index0);
      Collider* c1 = colliderOf(*o1, pt.m_index1);
      if (c0 == nullptr || c1 == nullptr || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      if (c0->isTrigger() && c1->isTrigger()) continue;
      const float distance = static_cast<float>(pt.getDistance());
      // A trigger needs real overlap, while solids count up to kTouchSlop apart: a gap of 0.005 is
      // a solid contact but no trigger overlap.
      if (trigger ? distance >= 0 : distance > kTouchSlop) continue;
      // Kinematic and static shapes pass through each other without a collision.
      if (!trigger && !isDynamic(*c0) && !isDynamic(*c1)) continue;

      const Key key = keyOf(*c0, *c1);
      const bool aIsC0 = c0->serial() == key.first;
      // The first accepted point fixes the pair's data; later ones, also from other manifolds,
      // only add contacts.
      auto [it, fresh] = current.try_emplace(key);
      Event& e = it->second;
      if (fresh) {
        Collider& a = aIsC0 ? *c0 : *c1;
        Collider& b = aIsC0 ? *c1 : *c0;
        e.key = key;
        e.pair = Pair{Handle<Collider>(a), Handle<Collider>(b), Handle<RigidBody>(movesWith(a)),
                      Handle<RigidBody>(movesWith(b)), trigger};
        e.relativeVelocity = velocityOf(a) - velocityOf(b);
      }
      if (trigger) continue;
      // Bullet's normal points from body 1 towards body 0.
      const Vec3 normal = fromBt(pt.m_normalWorldOnB);
      // The contact lies midway between the two surface points. The normal has to point towards a,
      // so it is flipped when a is Bullet's second object.
      e.contacts.push_back(
          ContactPoint{(fromBt(pt.getPositionWorldOnA()) + fromBt(pt.getPositionWorldOnB())) * 0.5f,
                       aIsC0 ? normal : -normal, distance});
    }
  }

  // Exits first, then enters, then stays; each in collider order.
  for (auto it = live_.begin(); it != live_.end();) {
    if (current.contains(it->first)) {
      ++it;
      continue;
    }
    queue_.push_back(Event{Kind::Exit, it->first, it->second, {}, {0, 0, 0}});
    it = live_.erase(it);
  }
  // Stays wait in their own list, since the loop below meets enters and stays mixed in key order.
  std::vector<Event> staying;
  for (auto& [key, e] : current) {
    if (live_.contains(key)) {
      e.kind = Kind::Stay;
      staying.push_back(std::move(e));
    } else {
      e.kind = Kind::Enter;
      live_.emplace(key, e.pair);
      queue_.push_back(std::move(e));
    }
  }
  std::move(staying.begin(), staying.end(), std::back_inserter(queue_));
  drain();
}

void ContactTracker::endContactsOf(const Collider& collider) {
  for (auto it = live_.begin(); it != live_.end();) {
    if (it->first.first != collider.serial() && it->first.second != collider.serial()) {
      ++it;
      continue;
    }
    queue_.push_back(Event{Kind::Exit, it->first, it->second, {}, {0, 0, 0}});
    // Erasing the pair now also makes deliver() drop an enter or stay of it that is still in the
    // queue.
    it = live_.erase(it);
  }
  // Inside a hook the running drain() loop reaches the new exits by itself; a nested one would
  // start again at the front and clear the queue under the outer loop.
  if (!delivering_) drain();
}

void ContactTracker::drain() {
  delivering_ = true;
  // Index loop: hooks may end further pairs, which join the queue.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // The event is moved out first: a hook may append to queue_ and reallocate it, which would
    // leave a reference into it dangling.
    const Event e = std::move(queue_[i]);
    deliver(e);
  }
  queue_.clear();
  delivering_ = false;
}

void ContactTracker::deliver(const Event& e) {
  Collider* a = e.pair.a.get();
  Collider* b = e.pair.b.get();
  if (a == nullptr || b == nullptr) return;
  // A pair ended by an earlier hook of this step gets no further enter or stay.
  if (e.kind != Kind::Exit && !live_.contains(e.key)) return;

  if (e.pair.trigger) {
    auto send = [&](Collider& receiver, const Handle<RigidBody>& body, Collider& other) {
      forEachReceiver(receiver, body, [&](SceneObject& r) {
        switch (e.kind) {
          case Kind::Enter:
            r.sendTriggerEnter(other.object());
            break;
          case Kind::Stay:
            r.sendTriggerStay(other.object());
            break;
          case Kind::Exit:
            r.sendTriggerExit(other.object());
            break;
        }
      });
    };
    send(*a, e.pair.bodyA, *b);
    // The first send may have destroyed either collider, so both handles are read again.
    if ((b = e.pair.b.get()) != nullptr && (a = e.pair.a.get()) != nullptr)
      send(*b, e.pair.bodyB, *a);
    return;
  }

  auto send = [&](Collider& receiver, const Handle<RigidBody>& body, const Collision& c) {
    forEachReceiver(receiver, body, [&](SceneObject& r) {
      switch (e.kind) {
        case Kind::Enter:
          r.sendCollisionEnter(c);
          break;
        case Kind::Stay:
          r.sendCollisionStay(c);
          break;
        case Kind::Exit:
          r.sendCollisionExit(c);
          break;
      }
    });
  };
  send(*a, e.pair.bodyA, Collision{&b->object(), b, e.contacts, e.relativeVelocity});
  if ((b = e.pair.b.get()) == nullptr || (a = e.pair.a.get()) == nullptr) return;
  // b gets the same contacts seen from its side: the velocity and the normals change sign, so its
  // normals point towards b.
  Collision mirrored{&a->object(), a, e.contacts, -e.relativeVelocity};
  for (ContactPoint& p : mirrored.contacts)
    p.normal = -p.normal;
  send(*b, e.pair.bodyB, mirrored);
}

}  // namespace engine
