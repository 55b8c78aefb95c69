/*
 * Shows the upgrade state of the manager's active bus: stat bars, tier boxes, prices and the
 * tutorial hint. It holds no stats itself but reads live tiers from CarUpgrade and stored values
 * from CarData on each refresh. CarUpgradeManager calls back into it after a purchase, while
 * opening the panel asks the manager for fresh prices, so the two find each other through their
 * instance handles. Closing the panel redraws the bars and decides again whether the hint stays.
 */
#include "game/menu/CarUpgradeUIController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "game/bus/CarUpgrade.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/CarData.h"
#include "game/state/Wallet.h"

namespace game {

engine::Handle<CarUpgradeUIController> CarUpgradeUIController::instance;

namespace {

constexpr float kFillSeconds = 1;
constexpr float kPulseAlpha = 0.5f;
constexpr float kPulseSeconds = 0.5f;

// Null without a manager or when the active index has no upgradable bus; callers then leave the
// screen as it is.
CarUpgrade* activeCar() {
  CarUpgradeManager* m = CarUpgradeManager::instance.get();
  return m != nullptr ? m->carUpgrade(m->activeCarIndex) : nullptr;
}

void fill(const engine::Handle<engine::Image>& bar, float amount) {
  if (!bar) return;
  // Ends a fill still running on this bar, so that purchases in quick succession do not leave two
  // tweens writing the same amount.
  bar->engine().service<engine::Tweens>().kill(bar.get());
  engine::tweenFill(*bar, amount, kFillSeconds);
}

}  // namespace

void CarUpgradeUIController::onEnable() {
  instance = this;
}

// The hint's texts follow the player until a first step of bus 0 is bought.
bool CarUpgradeUIController::hintTexts() const {
  const CarUpgradeManager* m = CarUpgradeManager::instance.get();
  if (m == nullptr || !m->isTutorial || m->activeCarIndex != 0) return false;
  // True while at least one stat has no step: tiers 1, 0 and 0 still count, tiers 1, 1 and 1 do
  // not.
  return CarData::GetTier("Acceleration", 0) <= 0 || CarData::GetTier("Speed", 0) <= 0 ||
         CarData::GetTier("Handling", 0) <= 0;
}

void CarUpgradeUIController::setHintText(const std::string& text) {
  if (!tutorialInfo) return;
  if (auto* label = tutorialInfo->getComponentInChildren<engine::Text>(true)) label->text = text;
}

void CarUpgradeUIController::OpenUpgradePanel() {
  CarUpgradeManager* m = CarUpgradeManager::instance.get();
  if (m == nullptr) return;
  // In the one-click style the same button buys at once and no panel opens.
  if (m->isOneClickUpgrade) {
    m->UpgradeAll();
    return;
  }
  engine().log().info("Upgrade Opened");
  if (hintTexts()) setHintText("Upgrade Your Car's Stats using Coins");
  // Prices are refreshed before the panel appears, since the balance may have changed while it was
  // closed.
  m->UpdateUpgradeCost();
  setActive(UpgradePanel, true);
}

void CarUpgradeUIController::CloseUpgradePanel() {
  if (hintTexts()) setHintText("Open Upgrade Menu");
  setActive(UpgradePanel, false);
  CalculateFillers();
  // Run on closing so that a step bought in the panel ends the hint and gives back the buttons it
  // had hidden.
  CheckTutorial();
}

void CarUpgradeUIController::CalculateFillers() {
  const CarUpgradeManager* m = CarUpgradeManager::instance.get();
  if (m == nullptr) return;
  const int a = m->activeCarIndex;
  // The bars use the stored values, which buyStep keeps within the stat's bounds, and not the
  // unclamped sum in the Tier.
  fill(accelerationFiller, CalculateFillerAmount("Acceleration", CarData::GetAcceleration(a)));
  fill(speedFiller, CalculateFillerAmount("Speed", CarData::GetSpeed(a)));
  fill(handlingFiller, CalculateFillerAmount("Handling", CarData::GetHandling(a)));
}

float CarUpgradeUIController::CalculateFillerAmount(const std::string& fillerName,
                                                    float val) const {
  const CarUpgrade* car = activeCar();
  if (car == nullptr) return 0;
  const Tier* t = fillerName == "Acceleration" ? &car->acceleration
                  : fillerName == "Speed"      ? &car->speed
                  : fillerName == "Handling"   ? &car->handling
                                               : nullptr;
  // An unknown name or a maximum of 0 gives an empty bar, which also keeps the division below from
  // dividing by zero.
  if (t == nullptr || t->maxVal == 0) return 0;
  return std::abs(val - static_cast<float>(t->minVal)) / static_cast<float>(t->maxVal);
}

void CarUpgradeUIController::CheckTutorial() {
  const CarUpgradeManager* m = CarUpgradeManager::instance.get();
  const CarUpgrade* car = activeCar();
  auto& tweens = engine().service<engine::Tweens>();
  // The hint needs the tutorial, bus 0 and no step bought in any stat; the first purchase ends it.
  const bool hint = m != nullptr && m->isTutorial && m->activeCarIndex == 0 && car != nullptr &&
                    car->acceleration.tier <= 0 && car->speed.tier <= 0 && car->handling.tier <= 0;
  if (hint) {
    if (ItemSelectionManager* showroom = ItemSelectionManager::Instance.get()) {
      setActive(showroom->leftBtn, false);
      setActive(showroom->rightBtn, false);
      // Remembers that the hint hid the browse buttons. Only then does the branch below show them
      // again, so in other cases the showroom's own state of them is not overridden.
      browseHidden_ = true;
    }
    if (tutorialInfo) {
      setActive(tutorialInfo, true);
      setActive(arrow, true);
    }
    setActive(nextBtn, false);
    for (const engine::ObjectHandle& b : upgradeButtons)
      if (auto* image = b ? b->getComponent<engine::Image>() : nullptr) {
        // This method can run again while the hint is up. The former pulse is ended first, as an
        // endless loop would otherwise gain a second one on the same image.
        tweens.kill(image);
        engine::tweenAlpha(*image, kPulseAlpha, kPulseSeconds)
            .setLoops(-1, engine::LoopType::BackAndForth);
      }
    return;
  }
  if (tutorialInfo) {
    setActive(tutorialInfo, false);
    setActive(arrow, false);
  }
  setActive(nextBtn, true);
  // Without this a player who followed the hint could never browse off bus 0 again.
  if (ItemSelectionManager* showroom = ItemSelectionManager::Instance.get();
      browseHidden_ && showroom != nullptr) {
    setActive(showroom->leftBtn, true);
    setActive(showroom->rightBtn, true);
    browseHidden_ = false;
  }
  // The pulse loops without end, so it has to be stopped here once the hint is over.
  for (const engine::ObjectHandle& b : upgradeButtons)
    if (auto* image = b ? b->getComponent<engine::Image>() : nullptr) tweens.kill(image);
}

void CarUpgradeUIController::lightTiers() {
  const CarUpgrade* car = activeCar();
  if (car == nullptr) return;
  // The rows hold pointers, so the live tiers are read and no list is copied. Box k is lit while k
  // is below the tier: tier 2 of four boxes lights boxes 0 and 1.
  const std::pair<const Tier*, const std::vector<engine::ObjectHandle>*> rows[] = {
      {&car->acceleration, &accelerationTierList},
      {&car->speed, &speedTierList},
      {&car->handling, &handlingTierList}};
  for (const auto& [stat, boxes] : rows)
    for (size_t k = 0; k < boxes->size(); ++k)
      if (auto* image = (*boxes)[k] ? (*boxes)[k]->getComponent<engine::Image>() : nullptr)
        image->sprite = static_cast<int>(k) < stat->tier ? tierOn : tierOff;
}

// A price the balance cannot meet shows red, and white again once it can.
void CarUpgradeUIController::UpdateCost(const std::string& upgradeType, int cost) {
  const CarUpgradeManager* m = CarUpgradeManager::instance.get();
  // The one-click style has a single total, which the manager writes itself, so the separate
  // labels are left alone.
  if (m == nullptr || m->isOneClickUpgrade) return;
  // A pointer to the handle tells an unknown stat name (null) from a label that is not set (empty
  // handle); both end the call.
  const engine::Handle<engine::Text>* label = upgradeType == "Acceleration" ? &accelerationCost
                                              : upgradeType == "Speed"      ? &speedCost
                                              : upgradeType == "Handling"   ? &handlingCost
                                                                            : nullptr;
  if (label == nullptr || !*label) return;
  (*label)->text = std::to_string(cost);
  (*label)->color = Wallet::balance() < cost ? engine::kRed : engine::kWhite;
}

}  // namespace game
