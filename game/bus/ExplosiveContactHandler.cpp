/*
 * Passes each collision on to the shared explosion helper and ignores its answer.
 */
#include "game/bus/ExplosiveContactHandler.h"

#include "game/bus/ExplosionEffect.h"

namespace game {

void ExplosiveContactHandler::collisionEnter(const engine::Collision& collision) {
  explodeOnExplosiveContact(explosionParticle, collision);
}

}  // namespace game
