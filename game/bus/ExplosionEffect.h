#pragma once

#include "engine/core/Contact.h"
#include "engine/core/SceneObject.h"

namespace game {

// Moves the explosion effect to the collision's first contact point and plays its particles,
// when the other object is on the explosive layer. Answers whether it did.
bool explodeOnExplosiveContact(const engine::ObjectHandle& explosionParticle,
                               const engine::Collision& collision);

}  // namespace game
