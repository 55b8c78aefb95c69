#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace game {

class CarUpgrade;
struct Tier;

// The garage's stat upgrades: buys the next step of a stat of the bus under view (or of all
// three at once in the one-click style) and keeps the prices and the upgrade button current.
class CarUpgradeManager : public engine::Component {
 public:
  static engine::Handle<CarUpgradeManager> instance;

  bool isTutorial = false;
  int totalCost = 0;
  bool isOneClickUpgrade = false;
  std::vector<engine::ObjectHandle> carObjects;
  engine::ObjectHandle carUpgradeParticle;
  engine::Handle<engine::AudioSource> carUpgradeSound;
  engine::ObjectHandle lessCoins;
  engine::Handle<engine::Text> totalEarning;
  int activeCarIndex = 0;
  int carAccelerationTierIndex = 0, carSpeedTierIndex = 0, carHandlingTierIndex = 0;

  void wake() override;
  void start() override;

  void UpdateUpgradeCost();
  void UpgradeAcceleration();
  void UpgradeSpeed();
  void UpgradeHandling();
  // The one-click style's purchase of the next step of all three stats.
  void UpgradeAll();

  // The upgrades of bus `index` (null when there is no such bus).
  CarUpgrade* carUpgrade(int index) const;

 private:
  void buyStep(Tier& stat, const std::string& name, int tierListLength, int& visitCounter);
};

}  // namespace game
