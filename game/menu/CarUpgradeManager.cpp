/*
 * Sells stat upgrades for the bus at activeCarIndex, either one stat at a time or all three with
 * one press. Each purchase goes through buyStep, which changes the live Tier, writes value and
 * tier to CarData, takes the coins and then has prices and bars redrawn. The tier boxes in
 * CarUpgradeUIController also set how many steps a stat can take, so nothing is priced or bought
 * until that controller exists.
 */
#include "game/menu/CarUpgradeManager.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/tween/TransformTweens.h"
#include "game/bus/CarUpgrade.h"
#include "game/menu/CarUpgradeUIController.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/CarData.h"
#include "game/state/GameData.h"
#include "game/state/Wallet.h"

namespace game {

engine::Handle<CarUpgradeManager> CarUpgradeManager::instance;

namespace {

const engine::Vec3 kPunch{0.05f, 0.05f, 0.05f};
constexpr float kPunchSeconds = 0.5f;
constexpr int kPunchVibrato = 5;
constexpr float kPunchElasticity = 1;

// The price of the step a stat has reached; 0 past its last step.
int stepPrice(const Tier& t) {
  // The tier counts the steps already bought, which makes it the index of the next one. With three
  // steps, tier 2 gives the price of the third and tier 3 gives 0.
  return t.tier >= 0 && t.tier < static_cast<int>(t.upgradeAmount.size())
             ? t.upgradeAmount[static_cast<size_t>(t.tier)].coinsRequired
             : 0;
}

int length(const std::vector<engine::ObjectHandle>& list) {
  return static_cast<int>(list.size());
}

void storeValue(const std::string& name, int bus, float value) {
  // A name other than these three stores nothing, so the spelling must match the one the purchase
  // methods pass.
  if (name == "Acceleration") CarData::SetAcceleration(bus, value);
  if (name == "Speed") CarData::SetSpeed(bus, value);
  if (name == "Handling") CarData::SetHandling(bus, value);
}

}  // namespace

void CarUpgradeManager::wake() {
  instance = this;
}

void CarUpgradeManager::start() {
  activeCarIndex = 0;
  UpdateUpgradeCost();
}

// Gives null for an index out of range, an empty entry or an object without a CarUpgrade, so
// callers need only one check.
CarUpgrade* CarUpgradeManager::carUpgrade(int index) const {
  if (index < 0 || index >= static_cast<int>(carObjects.size())) return nullptr;
  const engine::ObjectHandle& o = carObjects[static_cast<size_t>(index)];
  return o ? o->getComponent<CarUpgrade>() : nullptr;
}

void CarUpgradeManager::UpdateUpgradeCost() {
  CarUpgradeUIController* ui = CarUpgradeUIController::instance.get();
  CarUpgrade* car = carUpgrade(activeCarIndex);
  if (ui == nullptr || car == nullptr) return;
  const int a = activeCarIndex;
  const int accelerationTier = CarData::GetTier("Acceleration", a);
  ui->lightTiers();
  if (isOneClickUpgrade) {
    // Past the third step the total stays at the last one shown.
    if (accelerationTier <= 2 && CarData::GetTier("Speed", a) <= 2)
      totalCost = stepPrice(car->acceleration) + stepPrice(car->speed) + stepPrice(car->handling);
    if (ui->oneClickUpgradeCost) {
      ui->oneClickUpgradeCost->text = std::to_string(totalCost);
      ui->oneClickUpgradeCost->color =
          totalCost > Wallet::balance() ? engine::kRed : engine::kWhite;
    }
    // An unowned bus shows the button greyed out, an owned one with steps left shows it live, and
    // an owned one at the top shows maxLevel instead. Acceleration alone decides whether steps are
    // left: with three boxes, tier 2 still has one and tier 3 has none.
    const bool owned = GameData::GetBusStatus(a) == 1;
    const bool more = accelerationTier < length(ui->accelerationTierList);
    setActive(ui->upgradeBtn, !owned || more);
    if (ui->upgradeBtn) ui->upgradeBtn->interactable = owned;
    setActive(ui->maxLevel, owned && !more);
    return;
  }
  // Pairs each stat with its own box count and label so that one loop handles all three. The Tier
  // is held by reference and read live.
  const struct {
    const Tier& stat;
    const char* name;
    int steps;
    engine::Handle<engine::Text> label;
  } stats[] = {
      {car->acceleration, "Acceleration", length(ui->accelerationTierList), ui->accelerationCost},
      {car->speed, "Speed", length(ui->speedTierList), ui->speedCost},
      {car->handling, "Handling", length(ui->handlingTierList), ui->handlingCost}};
  for (const auto& s : stats) {
    if (s.stat.tier < s.steps)
      ui->UpdateCost(s.name, stepPrice(s.stat));
    else
      setText(s.label, "MAX");
  }
}

void CarUpgradeManager::buyStep(Tier& stat, const std::string& name, int tierListLength,
                                int& visitCounter) {
  const int t = stat.tier;
  // Both the number of boxes and the number of priced steps limit a stat. At either end the call
  // returns before coins or values are touched.
  if (t >= tierListLength || t < 0 || t >= static_cast<int>(stat.upgradeAmount.size())) return;
  const Upgrade& step = stat.upgradeAmount[static_cast<size_t>(t)];
  if (Wallet::balance() < step.coinsRequired) {
    setActive(lessCoins, true);
    return;
  }
  const int a = activeCarIndex;
  // The sum stays unclamped until the bus is next enabled; the store holds it within bounds.
  stat.value += static_cast<float>(step.increaseAmount);
  // With a maximum of 100, a value of 95 raised by 10 becomes 105 in the Tier while 100 is stored.
  storeValue(
      name, a,
      std::clamp(stat.value, static_cast<float>(stat.minVal), static_cast<float>(stat.maxVal)));
  Wallet::spend(step.coinsRequired, name + " upgrade of bus " + std::to_string(a));
  // The tier has to rise before SetTier and UpdateUpgradeCost below, or the old count would be
  // stored and the step just bought priced again. CalculateFillers reads the stored value, so it
  // has to follow storeValue.
  ++stat.tier;
  ++visitCounter;
  setText(totalEarning, std::to_string(Wallet::balance()));
  CarData::SetTier(name, a, stat.tier);
  UpdateUpgradeCost();
  if (CarUpgradeUIController::instance) CarUpgradeUIController::instance->CalculateFillers();
  if (CarUpgrade* car = carUpgrade(a))
    engine::punchScale(car->object().transform(), kPunch, kPunchSeconds, kPunchVibrato,
                       kPunchElasticity);
  engine().log().info("QRZUser_Upgraded_Car_" + std::to_string(a) + name + "_to_" +
                      std::to_string(stat.tier));
}

void CarUpgradeManager::UpgradeAcceleration() {
  CarUpgradeUIController* ui = CarUpgradeUIController::instance.get();
  // The controller is required because its box list supplies the limit on steps.
  if (CarUpgrade* car = carUpgrade(activeCarIndex); car != nullptr && ui != nullptr)
    buyStep(car->acceleration, "Acceleration", length(ui->accelerationTierList),
            carAccelerationTierIndex);
}

void CarUpgradeManager::UpgradeSpeed() {
  CarUpgradeUIController* ui = CarUpgradeUIController::instance.get();
  if (CarUpgrade* car = carUpgrade(activeCarIndex); car != nullptr && ui != nullptr)
    buyStep(car->speed, "Speed", length(ui->speedTierList), carSpeedTierIndex);
}

void CarUpgradeManager::UpgradeHandling() {
  CarUpgradeUIController* ui = CarUpgradeUIController::instance.get();
  if (CarUpgrade* car = carUpgrade(activeCarIndex); car != nullptr && ui != nullptr)
    buyStep(car->handling, "Handling", length(ui->handlingTierList), carHandlingTierIndex);
}

void CarUpgradeManager::UpgradeAll() {
  // Checked once for all three, so 449 coins against a total of 450 buy nothing. It must come
  // before the purchases, since each of them refreshes totalCost for the following step.
  if (Wallet::balance() < totalCost) {
    setActive(lessCoins, true);
    return;
  }
  UpgradeAcceleration();
  UpgradeSpeed();
  UpgradeHandling();
  ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
  if (carUpgradeParticle && showroom != nullptr && activeCarIndex >= 0 &&
      activeCarIndex < showroom->count()) {
    // The effect is moved to the showroom's bus before it plays; with an empty entry it plays
    // where it last stood.
    if (const engine::ObjectHandle& bus = showroom->itemList[static_cast<size_t>(activeCarIndex)])
      carUpgradeParticle->transform().setPosition(bus->transform().position());
    if (auto* fx = carUpgradeParticle->getComponent<engine::ParticleEffect>()) fx->play();
  }
  if (carUpgradeSound) carUpgradeSound->play();
}

}  // namespace game
