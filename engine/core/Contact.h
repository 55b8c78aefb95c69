#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;
class Component;

struct ContactPoint {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};  // points from the other object towards the receiver
  float separation = 0;
};

// What a collision hook receives: the other object and collider, and where they touch.
struct Collision {
  SceneObject* other = nullptr;
  Component* otherCollider = nullptr;
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0, 0, 0};
};

}  // namespace engine
