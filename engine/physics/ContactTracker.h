#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"

class btDispatcher;

namespace engine {

class Collider;
class RigidBody;

// Turns the narrow phase's contact manifolds into enter / stay / exit hooks, pair by pair of
// colliders, delivered to the components of both objects (and of the bodies they move with).
// A pair ends exactly once: when its shapes part, or when either collider leaves the world.
class ContactTracker {
 public:
  // Overlap below which two solid shapes count as touching (Bullet keeps points a little apart).
  static constexpr float kTouchSlop = 0.01f;

  // Compares this step's manifolds with the live pairs and delivers the differences.
  void update(btDispatcher& dispatcher);
  // Ends every pair of `collider` (it is leaving the world): exit hooks run now, or right after
  // the hook being delivered when called from inside one.
  void endContactsOf(const Collider& collider);
  size_t livePairs() const { return live_.size(); }

 private:
  using Key = std::pair<uint64_t, uint64_t>;  // collider serials, smaller first
  enum class Kind { Enter, Stay, Exit };
  struct Pair {
    Handle<Collider> a, b;
    // The bodies they moved with when the pair began: told of the end even after a collider left.
    Handle<RigidBody> bodyA, bodyB;
    bool trigger = false;
  };
  struct Event {
    Kind kind;
    Key key;
    Pair pair;
    std::vector<ContactPoint> contacts;  // normals point towards a
    Vec3 relativeVelocity{0, 0, 0};      // a's velocity minus b's
  };

  static Key keyOf(const Collider& a, const Collider& b);
  void drain();
  void deliver(const Event& e);

  std::map<Key, Pair> live_;
  std::vector<Event> queue_;
  bool delivering_ = false;
};

}  // namespace engine
