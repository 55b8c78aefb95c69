#include <gtest/gtest.h>

#include <map>

#include "engine/ui/Text.h"
#include "game/presentation/ButtonStatusController.h"
#include "game/presentation/MenuHooks.h"
#include "game/presentation/ShowCoins.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"
#include "support/ShippedModes.h"

namespace {

using game::ButtonStatusController;

// Stands in for the main menu's model: level entries per mode.
class Menu : public engine::Component, public game::MenuHooks {
 public:
  std::map<int, int> entries;
  int levelButtonCount(int mode) const override {
    // Looks the mode up without adding it; an unlisted mode has no level entries.
    auto it = entries.find(mode);
    return it == entries.end() ? 0 : it->second;
  }
};

class MenuLabels : public testing_support::EngineTest {
 protected:
  MenuLabels() {
    testing_support::useShippedModes(engine());
    // Mode 0 has ten entries and mode 4 has five, so their last levels have index 9 and 4.
    engine().createObject("menu").addComponent<Menu>().entries = {{0, 10}, {4, 5}};
  }
  // Shows a button with the controller and tells whether it stayed shown.
  bool staysShown(bool isLevelButton, bool isModeButton) {
    // Each call uses a new object and sets the flags while it is inactive, so the controller sees
    // them when it is activated. If the object were active from the start, the controller could
    // decide before its kind is known.
    engine::SceneObject& o = engine().createObject("button");
    o.setActive(false);
    auto& c = o.addComponent<ButtonStatusController>();
    c.isLevelButton = isLevelButton;
    c.isModeButton = isModeButton;
    o.setActive(true);
    return o.activeSelf();
  }
};

TEST_F(MenuLabels, LevelButtonHidesOnceTheModesLevelsAreUnlocked) {
  struct Case {
    int mode, unlocked;
    bool shown;
  };
  // The button hides from the last index upwards: with five entries, 3 still shows it, 4 hides it,
  // and so does 12, which lies past the end.
  const Case cases[] = {
      {0, 0, true}, {0, 8, true},  {0, 9, false},  // ten entries: the last one is reached at 9
      {4, 3, true}, {4, 4, false}, {4, 12, false},
  };
  for (const Case& c : cases) {
    store().setInt("CurrentMode", c.mode);
    store().setInt("UnlockedLevels" + std::to_string(c.mode), c.unlocked);
    EXPECT_EQ(staysShown(true, false), c.shown) << "mode " << c.mode << ", unlocked " << c.unlocked;
  }
}

TEST_F(MenuLabels, ModeButtonHidesOnceChaptersOneFiveAndTwoAreOpen) {
  EXPECT_TRUE(staysShown(false, true));
  store().setInt("ModeLockStatus1", 1);
  store().setInt("ModeLockStatus5", 1);
  // Two of the three chapters are not enough; chapter 2 is still locked.
  EXPECT_TRUE(staysShown(false, true));
  store().setInt("ModeLockStatus2", 1);
  EXPECT_FALSE(staysShown(false, true));
  EXPECT_TRUE(staysShown(false, false)) << "neither kind: stays";
}

TEST_F(MenuLabels, ShowCoinsShowsTheStoredBalanceEachTimeItIsShown) {
  engine::SceneObject& o = engine().createObject("coins");
  o.setActive(false);
  auto& label = o.addComponent<engine::Text>();
  o.addComponent<game::ShowCoins>();
  game::GameConstants::TotalCoins(1250);
  o.setActive(true);
  EXPECT_EQ(label.text, "1250");
  o.setActive(false);
  // Written straight to the store while the label is hidden, so the new text can only come from
  // reading the balance again on activation.
  store().setInt("TotalCoins", -40);  // a fine can take the balance below zero
  o.setActive(true);
  EXPECT_EQ(label.text, "-40");
}

}  // namespace
