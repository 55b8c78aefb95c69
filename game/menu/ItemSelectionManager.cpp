#include "game/menu/ItemSelectionManager.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/GarageParts.h"
#include "game/menu/MainMenuController.h"
#include "game/menu/TruckPointHandler.h"
#include "game/presentation/SoundManager.h"
#include "game/services/RewardedOffer.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/Wallet.h"

namespace game {

engine::Handle<ItemSelectionManager> ItemSelectionManager::Instance;

namespace {
using garage::at;
using garage::kTint;
using garage::show;

constexpr double kFlickerStep = 0.25;
constexpr int kFlickerOns = 4;

bool owned(int bus) {
  return GameData::GetBusStatus(bus) == 1;
}
bool onTrial(int bus) {
  return GameData::GetBusTrialStatus(bus) == 1;
}

}  // namespace

void ItemSelectionManager::wake() {
  Instance = this;
  currentItemIndex = 0;
  for (int i = count() - 1; i >= 0; --i)
    if (owned(i)) {
      currentItemIndex = i;
      break;
    }
  SetBusColors();
}

void ItemSelectionManager::start() {
  // Trials last one visit of the menu; the selected bus stays as stored.
  for (int i = 0; i < count(); ++i)
    GameData::SetBusTrialStatus(i, 0);
  for (int i = 0; i < count(); ++i)
    refreshBay(i);
  SpawnItem(currentItemIndex);
}

void ItemSelectionManager::SetBusColors() {
  const engine::SettingsStore& s = engine::settings();
  for (int i = 0; i < count(); ++i) {
    const auto index = static_cast<size_t>(i);
    if (index < busDecalMaterialList.size() && busDecalMaterialList[index]) {
      const bool painted = s.getInt(key("PurchasedDecalPaintOnce", i), 0) == 1;
      const engine::Color* fallback = at(busDefaultDecalColor, i);
      busDecalMaterialList[index]->setColor(kTint, painted    ? GameData::GetBusDecalColor(i)
                                                   : fallback ? *fallback
                                                              : engine::Color{});
    }
    if (index < busMaterialList.size() && busMaterialList[index]) {
      const bool painted = s.getInt(key("PurchasedBodyPaintOnce", i), 0) == 1;
      const engine::Color* fallback = at(busDefaultBodyColor, i);
      busMaterialList[index]->setColor(kTint, painted    ? GameData::GetBusBodyColor(i)
                                              : fallback ? *fallback
                                                         : engine::Color{});
    }
  }
}

void ItemSelectionManager::ItemStatusCheck() {
  const int i = currentItemIndex;
  const bool open = owned(i) || onTrial(i);
  show(selectBtn, open);
  show(customizationBtn, open);
  setActive(itemPrice, !open);
  show(buyBtn, !open);
  show(tryBtn, !open);
  setActive(lockIcon, !open);
  // Only an owned bus is upgraded; a bus on trial is not.
  if (upgradeBtn) upgradeBtn->interactable = owned(i) && !onTrial(i);
}

void ItemSelectionManager::showName(int index) {
  if (const std::string* name = at(itemNameList, index)) setText(itemNameText, *name);
  if (const int* price = at(itemPriceList, index)) setText(itemPriceText, std::to_string(*price));
}

void ItemSelectionManager::PointSelection(int itemIndex) {
  ItemStatusCheck();
  showName(itemIndex);
}

void ItemSelectionManager::SpawnItem(int itemIndex) {
  for (int i = 0; i < count(); ++i)
    setActive(itemList[static_cast<size_t>(i)], i == itemIndex);
  moveCamera(itemIndex, cameraOffsetX);
  ItemStatusCheck();
  showName(itemIndex);
}

void ItemSelectionManager::GotoCustomization() {
  moveCamera(currentItemIndex, customizationCameraX);
}

void ItemSelectionManager::RetrunFromCustomization() {
  moveCamera(currentItemIndex, cameraOffsetX);
}

void ItemSelectionManager::moveCamera(int index, float offset) {
  const engine::ObjectHandle* bus = at(itemList, index);
  if (!cam || bus == nullptr || !*bus) return;
  engine::Transform& t = cam->transform();
  engine().service<engine::Tweens>().kill(&t);
  engine::tweenMoveAxis(t, engine::Axis::X, (*bus)->transform().position().x + offset,
                        cameraMoveSeconds);
}

void ItemSelectionManager::LeftButtonFunction() {
  currentItemIndex = currentItemIndex <= 0 ? count() - 1 : currentItemIndex - 1;
  upgradesFollow();
  SpawnItem(currentItemIndex);
}

void ItemSelectionManager::RightButtonFunction() {
  currentItemIndex = currentItemIndex >= count() - 1 ? 0 : currentItemIndex + 1;
  upgradesFollow();
  SpawnItem(currentItemIndex);
}

void ItemSelectionManager::upgradesFollow() const {
  if (CarUpgradeManager* upgrades = CarUpgradeManager::instance.get()) {
    upgrades->activeCarIndex = currentItemIndex;
    upgrades->UpdateUpgradeCost();
  }
}

void ItemSelectionManager::UIStatus(bool status) {
  engine::OpacityGroup* group =
      selectionUI ? selectionUI->getComponent<engine::OpacityGroup>() : nullptr;
  auto& tweens = engine().service<engine::Tweens>();
  if (status) {
    if (group != nullptr) engine::tweenAlpha(*group, 1, 0);
    setActive(selectionUI, true);
    return;
  }
  if (group != nullptr) {
    group->setAlpha(1);
    tweens.kill(group);
    engine::tweenAlpha(*group, 0, 0.5f);
  }
  setActive(selectionUI, false);
}

void ItemSelectionManager::BuyItem() {
  const int i = currentItemIndex;
  const int* price = at(itemPriceList, i);
  if (price == nullptr) return;
  if (Wallet::balance() < *price) {
    setActive(lessCoins, true);
    return;
  }
  if (SoundManager::instance) SoundManager::instance->ObjectiveSound(buySound);
  FlickerItemLights(i);
  Wallet::spend(*price, "bus " + std::to_string(i));
  GameData::SetBusStatus(i);
  ItemStatusCheck();
  refreshBay(i);
}

void ItemSelectionManager::FlickerItemLights(int index) {
  if (const engine::ObjectHandle* light = at(itemsBuyLights, index)) startSequence(flicker(*light));
}

engine::Sequence ItemSelectionManager::flicker(engine::ObjectHandle light) {
  for (int n = 0; n < kFlickerOns; ++n) {
    setActive(light, true);
    co_await engine::waitSeconds(kFlickerStep);
    if (n + 1 < kFlickerOns) {
      setActive(light, false);
      co_await engine::waitSeconds(kFlickerStep);
    }
  }
  setActive(light, false);
}

void ItemSelectionManager::TryItem() {
  const engine::Handle<ItemSelectionManager> self(this);
  offerRewarded(
      self, [self] { self->TryItemWithRewardAd(); }, engine::ObjectHandle());
  if (isActive(lessCoins)) setActive(lessCoins, false);
}

void ItemSelectionManager::TryItemWithRewardAd() {
  GameData::SetBusTrialStatus(currentItemIndex, 1);
  refreshBay(currentItemIndex);
  ItemStatusCheck();
  if (upgradeBtn) upgradeBtn->interactable = false;
}

void ItemSelectionManager::SelectItem() {
  if (MainMenuController::instance) MainMenuController::instance->ShowInterstitials();
  GameData::SetCurrentBus(currentItemIndex);
}

// The bay among the bus object's children.
void ItemSelectionManager::refreshBay(int index) {
  const engine::ObjectHandle* bus = at(itemList, index);
  if (bus == nullptr || !*bus) return;
  if (auto* bay = (*bus)->getComponentInChildren<TruckPointHandler>(true)) bay->SetPointColor();
}

}  // namespace game
