/*
 * Marks a garage bay as open or locked, and shows the bay's bus in the showroom while the player's
 * object is inside the trigger. Without a showroom both trigger methods do nothing.
 */
#include "game/menu/TruckPointHandler.h"

#include "game/menu/CarUpgradeManager.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameData.h"

namespace game {

void TruckPointHandler::SetPointColor() {
  const bool open = GameData::GetBusStatus(index) == 1 || GameData::GetBusTrialStatus(index) == 1;
  if (capsule) capsule->material = open ? unlockedMaterial : lockedMaterial;
  if (open) isUnlocked = true;
  setActive(lockGO, !open);
}

void TruckPointHandler::triggerEnter(engine::SceneObject& other) {
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (other.tag() != "Player" || showroom == nullptr) return;
  showroom->currentItemIndex = index;
  if (CarUpgradeManager* upgrades = CarUpgradeManager::instance.get()) {
    // UpdateUpgradeCost is given no index, so activeCarIndex has to be set before the call.
    upgrades->activeCarIndex = index;
    upgrades->UpdateUpgradeCost();
  }
  showroom->PointSelection(index);
  showroom->UIStatus(true);
}

void TruckPointHandler::triggerExit(engine::SceneObject& other) {
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (other.tag() == "Player" && showroom != nullptr) showroom->UIStatus(false);
}

}  // namespace game
