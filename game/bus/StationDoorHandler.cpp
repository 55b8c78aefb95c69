/*
 * Arms the bay on the way in and again on the way out, and swaps the station camera on and off
 * with it. Only the exit also activates a bay object that was switched off.
 */
#include "game/bus/StationDoorHandler.h"

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "game/bus/StationController.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void StationDoorHandler::armBay(bool activateBay) const {
  if (!pointIndicator) return;
  if (engine::SceneObject* bay = pointIndicator->parent()) {
    // A retired station returns before its marker is shown, so it neither triggers nor attracts
    // the bus again.
    if (const auto* station = bay->getComponent<StationController>();
        station != nullptr && station->retired())
      return;
    if (auto* trigger = bay->getComponent<engine::Collider>()) trigger->setEnabled(true);
    if (activateBay) bay->setActive(true);
  }
  pointIndicator->setActive(true);
}

void StationDoorHandler::triggerEnter(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  armBay(false);
  setActive(cam, true);
}

void StationDoorHandler::triggerExit(engine::SceneObject& other) {
  if (other.tag() != "Player") return;
  armBay(true);
  const LevelRun* gc = levelRun();
  if (gc != nullptr && gc->busCamera && gc->busCamera->childCount() > 0 &&
      gc->busCamera->child(0).childCount() > 0) {
    // Puts the object two levels below the bus camera back to no offset and no turn; the child
    // counts are tested first because either level may be absent.
    engine::Transform& rig = gc->busCamera->child(0).child(0).transform();
    rig.setLocalPosition({0, 0, 0});
    rig.setLocalRotation(engine::Quat{1, 0, 0, 0});
  }
  setActive(cam, false);
}

}  // namespace game
