#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/presentation/UpgradeScreenHooks.h"

namespace game {

// The upgrade screen: the stat bars, the per-stat panel with its prices, the one-click button
// with its fully-upgraded badge, and the first-time hint that leads to it on bus 0.
class CarUpgradeUIController : public engine::Component, public UpgradeScreenHooks {
 public:
  static engine::Handle<CarUpgradeUIController> instance;

  engine::ObjectHandle tutorialInfo;
  engine::Handle<engine::Button> upgradeBtn;
  engine::ObjectHandle maxLevel;
  engine::ObjectHandle arrow;
  engine::Handle<engine::Button> nextBtn;
  std::vector<engine::ObjectHandle> upgradeButtons;
  engine::ObjectHandle UpgradePanel;
  engine::Handle<engine::Image> accelerationFiller, speedFiller, handlingFiller;
  std::vector<engine::ObjectHandle> accelerationTierList, speedTierList, handlingTierList;
  engine::Handle<engine::Button> accelerationButton, speedButton, handlingButton;
  engine::Handle<engine::Text> oneClickUpgradeCost, accelerationCost, speedCost, handlingCost;
  // A step's box shows `tierOn` once the step is bought, `tierOff` before.
  std::shared_ptr<engine::Sprite> tierOff, tierOn;

  void onEnable() override;

  void OpenUpgradePanel();
  void CloseUpgradePanel();
  void CalculateFillers() override;
  void CheckTutorial() override;
  float CalculateFillerAmount(const std::string& fillerName, float val) const;
  void UpdateCost(const std::string& upgradeType, int cost);
  // Lights the boxes of the steps the bus under view has bought.
  void lightTiers();

 private:
  bool hintTexts() const;
  // The hint took the showroom's browse buttons away: they come back when it ends.
  bool browseHidden_ = false;
  void setHintText(const std::string& text);
};

}  // namespace game
