/*
 * Checks the garage's upgrades: values and tiers per bus, prices, bars, tier boxes and the hint
 * for new players. A purchase runs through CarUpgradeManager, which takes the coins from the store
 * and writes value and tier through CarData; the screen controller shows the outcome. The coins
 * given to openGarage are sums of step prices, so a changed price breaks these tests.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/CarUpgrade.h"
#include "game/menu/CarUpgradeManager.h"
#include "game/menu/CarUpgradeUIController.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MenuFixture.h"
#include "game/scenes/content/GaragePaths.h"
#include "game/state/CarData.h"

namespace {

using game::CarData;
using game::CarUpgradeManager;
using game::CarUpgradeUIController;

class UpgradeTest : public menu_test::MenuTest {
 protected:
  // The shipped menu with the garage open on bus 0.
  void openGarage(int coins) {
    // Stored before the menu opens, so that prices and hint are worked out from this balance.
    store().setInt("TotalCoins", coins);
    openMenu();
    menu().PlayButtonClicked();
    runFor(0.1);
  }
  CarUpgradeManager& manager() { return *CarUpgradeManager::instance; }
  CarUpgradeUIController& screen() { return *CarUpgradeUIController::instance; }
  game::CarUpgrade& car(int i) { return *manager().carUpgrade(i); }
  // The stat's name is part of the object path, so it has to match a child of the upgrade panel
  // exactly.
  engine::Text& label(const std::string& stat) {
    return *at(std::string(game::garage::kUpgradePanel) + "/" + stat + "/Cost")
                .getComponent<engine::Text>();
  }
};

TEST_F(UpgradeTest, AFreshBusStoresItsStartingValuesAndItsBarsReadThem) {
  openGarage(0);
  EXPECT_FLOAT_EQ(CarData::GetAcceleration(0), 3600);
  EXPECT_FLOAT_EQ(CarData::GetSpeed(0), 80);
  EXPECT_FLOAT_EQ(CarData::GetHandling(0), 12);
  EXPECT_EQ(CarData::GetTier("Acceleration", 0), 0);
  // Bounds from 0: a bar is full exactly at the top value.
  EXPECT_FLOAT_EQ(screen().CalculateFillerAmount("Acceleration", 5400), 1);
  // The value over the top value, with no lower bound taken off: 80 of 110 is about 0.73.
  EXPECT_FLOAT_EQ(screen().CalculateFillerAmount("Speed", 80), 80.0f / 110);
  // A name that is none of the stats gives an empty bar, not an error.
  EXPECT_FLOAT_EQ(screen().CalculateFillerAmount("Brakes", 80), 0);
  // The bar on screen is read only after a further 1.1 s; by then it stands at 3600 of 5400, two
  // thirds.
  runFor(1.1);
  EXPECT_FLOAT_EQ(screen().accelerationFiller->fillAmount(), 3600.0f / 5400);
  // There are no coins at all here, so a pressable button does not mean that a step can be paid.
  EXPECT_TRUE(screen().upgradeBtn->interactable);
  // A bus not owned is not upgraded.
  game::ItemSelectionManager::Instance->RightButtonFunction();
  EXPECT_EQ(manager().activeCarIndex, 1);
  EXPECT_FALSE(screen().upgradeBtn->interactable);
}

TEST_F(UpgradeTest, AStepPastTheTopStoresTheTopAndTheLastStepShowsMax) {
  // The prices of the three acceleration steps, 2900 in all, which is why the balance ends at
  // exactly 0.
  openGarage(500 + 900 + 1500);
  // The first step adds 600, from 3600 to 4200. A top of 4000 makes it overshoot, so the stored
  // and the live value differ.
  car(0).acceleration.maxVal = 4000;
  manager().UpgradeAcceleration();
  EXPECT_FLOAT_EQ(CarData::GetAcceleration(0), 4000);
  EXPECT_FLOAT_EQ(car(0).acceleration.value, 4200);  // unclamped until the bus is enabled again
  // The label has moved on to the price of the second step.
  EXPECT_EQ(label("Acceleration").text, "900");
  manager().UpgradeAcceleration();
  manager().UpgradeAcceleration();
  EXPECT_EQ(store().getInt("TotalCoins", -1), 0);
  EXPECT_EQ(CarData::GetTier("Acceleration", 0), 3);
  EXPECT_EQ(label("Acceleration").text, "MAX");
  // Past the last step nothing is bought.
  store().setInt("TotalCoins", 5000);
  manager().UpgradeAcceleration();
  EXPECT_EQ(CarData::GetTier("Acceleration", 0), 3);
  EXPECT_EQ(store().getInt("TotalCoins", -1), 5000);
}

TEST_F(UpgradeTest, APriceTooDearShowsRedAndWhiteOnceItIsMet) {
  // 400 coins pay exactly for the first handling step but not for the 500 of acceleration, so one
  // label is white and the other red.
  openGarage(400);
  screen().OpenUpgradePanel();
  EXPECT_EQ(label("Acceleration").color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(label("Handling").color, (engine::Color{1, 1, 1, 1}));
  manager().UpgradeAcceleration();
  EXPECT_TRUE(at(game::garage::kUpgradeLessCoins).activeSelf());
  EXPECT_EQ(CarData::GetTier("Acceleration", 0), 0);
  store().setInt("TotalCoins", 600);
  // Recolours the labels for the new balance without reopening the panel.
  manager().UpdateUpgradeCost();
  EXPECT_EQ(label("Acceleration").color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(UpgradeTest, TheOneClickTotalFollowsOnlyWhileAccelerationAndSpeedAreAtMostTwo) {
  openGarage(100000);
  manager().isOneClickUpgrade = true;
  manager().UpdateUpgradeCost();
  // The first step of each stat: acceleration, speed and handling, 1500 together.
  EXPECT_EQ(manager().totalCost, 500 + 600 + 400);
  const auto& button = *screen().upgradeBtn;
  for (int step = 1; step <= 3; ++step) {
    // With isOneClickUpgrade set, this call buys instead of only opening the panel, so three
    // rounds take each stat to its last tier.
    screen().OpenUpgradePanel();  // buys a step of each stat
    EXPECT_EQ(CarData::GetTier("Handling", 0), step);
  }
  // Tiers 1 and 2 gave the totals of the next steps; tier 3 keeps the last one.
  EXPECT_EQ(manager().totalCost, 1500 + 1600 + 1300);
  EXPECT_FALSE(button.object().activeSelf());
  EXPECT_TRUE(at(game::garage::kMaxLevel).activeSelf());
  // A bus not owned shows the button, not pressable.
  manager().activeCarIndex = 1;
  manager().UpdateUpgradeCost();
  EXPECT_TRUE(button.object().activeSelf());
  EXPECT_FALSE(button.interactable);
  EXPECT_FALSE(at(game::garage::kMaxLevel).activeSelf());
}

TEST_F(UpgradeTest, TheHintLeadsToTheUpgradesOfBusZeroUntilAStepIsBought) {
  // Just enough for the first acceleration step, the purchase that ends the hint further down.
  openGarage(500);
  manager().isTutorial = true;
  screen().CheckTutorial();
  EXPECT_TRUE(at(game::garage::kUpgradeHint).activeSelf());
  EXPECT_FALSE(at(game::menu::kModes).activeSelf());
  EXPECT_FALSE(at(game::menu::kRight).activeSelf());
  // Opening the panel moves the hint on to its next text; it does not end it.
  screen().OpenUpgradePanel();
  EXPECT_EQ(at(game::garage::kUpgradeHint).getComponentInChildren<engine::Text>()->text,
            "Upgrade Your Car's Stats using Coins");
  manager().UpgradeAcceleration();
  screen().CloseUpgradePanel();
  EXPECT_FALSE(at(game::garage::kUpgradeHint).activeSelf());
  EXPECT_TRUE(at(game::menu::kModes).activeSelf());
  // Done, the hint gives the browse buttons back.
  EXPECT_TRUE(at(game::menu::kLeft).activeSelf());
  EXPECT_TRUE(at(game::menu::kRight).activeSelf());
}

// The hint is on in the shipped menu: a fresh player meets it on opening the garage.
TEST_F(UpgradeTest, AFreshPlayerMeetsTheHint) {
  // isTutorial is not set by the test here, unlike above, so this shows the value the scene starts
  // with.
  openGarage(500);
  EXPECT_TRUE(manager().isTutorial);
  EXPECT_TRUE(at(game::garage::kUpgradeHint).activeSelf());
  EXPECT_FALSE(at(game::menu::kLeft).activeSelf());
}

// Each step bought lights its box, on the bus under view only.
TEST_F(UpgradeTest, TheTierBoxesShowTheStepsBought) {
  // Two acceleration steps and one handling step, 1800 coins, with speed left out on purpose.
  openGarage(500 + 900 + 400);
  // Writes a stat's boxes as digits, 1 for the lit sprite: two steps of three read 110. Any name
  // but the first two means handling.
  auto lit = [&](const std::string& stat) {
    std::string boxes;
    for (const engine::ObjectHandle& box : stat == "Acceleration" ? screen().accelerationTierList
                                           : stat == "Speed"      ? screen().speedTierList
                                                                  : screen().handlingTierList)
      boxes += box->getComponent<engine::Image>()->sprite == screen().tierOn ? '1' : '0';
    return boxes;
  };
  // If both sprites were the same, unlit boxes would count as lit and the strings would prove
  // nothing.
  ASSERT_NE(screen().tierOn, screen().tierOff);
  EXPECT_EQ(lit("Acceleration"), "000");
  manager().UpgradeAcceleration();
  manager().UpgradeAcceleration();
  manager().UpgradeHandling();
  EXPECT_EQ(lit("Acceleration"), "110");
  EXPECT_EQ(lit("Speed"), "000");
  EXPECT_EQ(lit("Handling"), "100");
  game::ItemSelectionManager::Instance->RightButtonFunction();
  EXPECT_EQ(lit("Acceleration"), "000");
  // Going back to bus 0 brings its 110 back, so the boxes are drawn anew from the bus under view.
  game::ItemSelectionManager::Instance->LeftButtonFunction();
  EXPECT_EQ(lit("Acceleration"), "110");
}

}  // namespace
