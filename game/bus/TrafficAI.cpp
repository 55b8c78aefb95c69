/*
 * Pauses the route at a hit by the player bus and schedules its restart, reaching the mover
 * through a handle that is tested again when the call runs.
 */
#include "game/bus/TrafficAI.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/WaypointMover.h"

namespace game {

namespace {
constexpr double kRestartSeconds = 3;
}  // namespace

void TrafficAI::onEnable() {
  mover = object().getComponent<engine::WaypointMover>();
}

void TrafficAI::collisionEnter(const engine::Collision& collision) {
  if (collision.other == nullptr || collision.other->tag() != "Player") return;
  if (auto* sound = object().getComponent<engine::AudioSource>()) sound->play();
  if (mover) mover->pause();
  const engine::Handle<engine::WaypointMover> route = mover;
  // A new hit replaces the pending restart: hits at 0 s and 2 s give one restart, at 5 s.
  cancelCalls("Restart");
  callLater("Restart", kRestartSeconds, [route] {
    if (!route) return;
    route->resetToStart();
    route->startMove();
  });
}

}  // namespace game
