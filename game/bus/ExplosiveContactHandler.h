#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// Sets off the explosion effect where its body touches an object on the explosive layer;
// nothing else. The two road users that carry it are named for where they sit.
class ExplosiveContactHandler : public engine::Component {
 public:
  engine::ObjectHandle explosionParticle;  // carries a ParticleEffect

  void collisionEnter(const engine::Collision& collision) override;
};

// On the race opponent's bus.
class BusAIHandler : public ExplosiveContactHandler {};
// On a player-side body that is not the bus itself (a trailer, a towed part).
class PlayerCollisionHandler : public ExplosiveContactHandler {};

}  // namespace game
