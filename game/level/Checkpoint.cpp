/*
 * Handles the player bus reaching a checkpoint: the bus is told that this object is its latest
 * checkpoint, and the rest of the clean-up is left to a delayed call.
 */
#include "game/level/Checkpoint.h"

#include "engine/core/Visual.h"
#include "engine/physics/Colliders.h"
#include "game/bus/BusController.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void Checkpoint::triggerEnter(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  setActive(checkPointPopup, true);
  // Only the collider and the visuals go off now; the object stays active until the delayed call.
  if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
  for (auto* look : object().getComponentsInChildren<engine::Visual>(true))
    look->setEnabled(false);
  if (auto* bus = other.getComponent<BusController>()) bus->recentCheckpoint = object();
  engine::ObjectHandle popup = checkPointPopup;
  callLater("CheckpointDone", delay, [this, popup] {
    setActive(popup, false);
    object().setActive(false);
  });
}

}  // namespace game
