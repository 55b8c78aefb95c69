/*
 * Turns the first accepted knock into a fall by making the body dynamic, then schedules the
 * removal.
 */
#include "game/bus/fenceDrop.h"

#include "engine/core/Engine.h"
#include "engine/physics/RigidBody.h"
#include "game/bus/Layers.h"

namespace game {

namespace {
constexpr double kRemoveSeconds = 3;
}  // namespace

void fenceDrop::collisionEnter(const engine::Collision& collision) {
  if (once || collision.other == nullptr) return;
  // The bus is known by its tag and a trailer by its layer; other contacts leave `once` unset, so
  // the fence can still fall later.
  if (collision.other->tag() != "Player" && collision.other->layer() != kTrailerLayer) return;
  once = true;
  if (auto* body = object().getComponent<engine::RigidBody>()) body->setKinematic(false);
  engine().destroyAfter(object(), kRemoveSeconds);
}

}  // namespace game
