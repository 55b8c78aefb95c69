/*
 * Checks every guard before touching the effect, so a false answer means that it was neither moved
 * nor played.
 */
#include "game/bus/ExplosionEffect.h"

#include "engine/anim/ParticleEffect.h"
#include "game/bus/Layers.h"

namespace game {

bool explodeOnExplosiveContact(const engine::ObjectHandle& explosionParticle,
                               const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->layer() != kExplosiveLayer) return false;
  if (!explosionParticle || collision.contacts.empty()) return false;
  explosionParticle->transform().setPosition(collision.contacts.front().point);
  // The move comes first so that the particles start at the contact; the answer is true even
  // without a ParticleEffect.
  if (auto* effect = explosionParticle->getComponent<engine::ParticleEffect>()) effect->play();
  return true;
}

}  // namespace game
