/*
 * Opens the garage's customization screens and checks which decal, price box or paint the bus
 * shows after clicks, browsing and pointer input. Stored selections are written before
 * openScreen(), because opening a screen is what applies them to the bus. Decals are then read
 * straight from the first bus's children, where the child index equals the item index.
 */
#include <gtest/gtest.h>

#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/BusCustomizationScript.h"
#include "game/menu/ColorPicker.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MenuFixture.h"
#include "game/scenes/content/GaragePaths.h"

namespace {

class CustomizationTest : public menu_test::MenuTest {
 protected:
  // Switches the screen on directly, without going through a menu button. The kind is an index
  // into kKindScreens; the tests here use 2, the decals.
  void openScreen(int kind) {
    openMenu();
    menu().PlayButtonClicked();
    at(game::garage::kKindScreens[kind]).setActive(true);
  }
  game::BusCustomizationScript& screen(int kind) {
    return *at(game::garage::kKindScreens[kind]).getComponent<game::BusCustomizationScript>();
  }
  engine::SceneObject& decal(int i) {
    return at("Garage/GarageItems/Bus0/Decal").child(static_cast<size_t>(i));
  }
};

// A stored selection the bus does not have falls back to the free item, with a warning.
TEST_F(CustomizationTest, AStoredIndexOutOfRangeShowsTheFreeItem) {
  // One value below the range, the first one past its end (valid items are 0 to 3) and one far
  // outside.
  for (int stored : {-1, 4, 99}) {
    store().setInt("0BusDecalSelected", stored);
    // Clearing the log each round keeps a warning from an earlier value from satisfying this
    // round's check.
    log().clear();
    openScreen(2);
    EXPECT_TRUE(decal(0).activeSelf()) << stored;
    for (int i = 1; i < 4; ++i)
      EXPECT_FALSE(decal(i).activeSelf()) << stored;
    EXPECT_TRUE(log().contains("Stored 0BusDecalSelected = " + std::to_string(stored) +
                               " is not one of the 4 items; the free item 0 is used"));
  }
}

TEST_F(CustomizationTest, LeavingAfterAPreviewPutsTheSelectionBack) {
  store().setInt("0BusDecalSelected", 1);
  openScreen(2);
  EXPECT_TRUE(decal(1).activeSelf());
  // The click shows decal 3 in place of decal 1 but only as a preview, so going back returns to
  // the stored 1.
  screen(2).LockedItemClicked(3);
  EXPECT_TRUE(decal(3).activeSelf());
  EXPECT_FALSE(decal(1).activeSelf());
  screen(2).BackFromItemSelection();
  EXPECT_TRUE(decal(1).activeSelf());
  EXPECT_FALSE(decal(3).activeSelf());
}

// The price box belongs to a clicked locked item; the screen's own browse buttons set it up
// again on the bus under view, which undoes the preview.
TEST_F(CustomizationTest, ThePriceFollowsALockedClickAndBrowsingSetsTheScreenUp) {
  openScreen(2);
  engine::SceneObject& price = at(std::string(game::garage::kKindScreens[2]) + "/Price");
  EXPECT_FALSE(price.activeSelf());
  screen(2).LockedItemClicked(3);
  EXPECT_TRUE(price.activeSelf());
  screen(2).FreeItemClicked(0);
  EXPECT_FALSE(price.activeSelf());
  for (void (game::BusCustomizationScript::*browse)() :
       {&game::BusCustomizationScript::LeftButton, &game::BusCustomizationScript::RightButton}) {
    // Each round starts from a fresh preview, so the second button is tested against a visible
    // price and decal 3 too.
    screen(2).LockedItemClicked(3);
    (screen(2).*browse)();
    EXPECT_EQ(screen(2).busCurrentIndex, 0);
    EXPECT_FALSE(price.activeSelf());
    EXPECT_TRUE(decal(0).activeSelf());
    EXPECT_FALSE(decal(3).activeSelf());
  }
}

// A clear pixel of the palette paints the bus opaque.
TEST_F(CustomizationTest, AClearPalettePixelNeverHidesTheBus) {
  openMenu();
  menu().PlayButtonClicked();
  engine::SceneObject& panel = at(game::garage::kPaintPanels[0]);
  auto& picker = *panel.getComponent<game::ColorPicker>();
  // With a single pixel, any point inside the palette picks the same colour. Its alpha is 0, while
  // the tint expected below keeps the red, green and blue and has alpha 1.
  picker.paletteTexture = std::make_shared<engine::Texture>(
      "clear", 1, 1, std::vector<engine::Color>{{0.2f, 0.4f, 0.6f, 0}});
  panel.setActive(true);
  auto& pointer = engine().service<engine::Pointer>();
  pointer.position = picker.Rect->screenRect().center();
  pointer.primaryHeld = true;
  runFor(0.1);
  EXPECT_EQ(picker.mat->color("_Tint"), (engine::Color{0.2f, 0.4f, 0.6f, 1}));
  // Outside the palette nothing changes.
  picker.mat->setColor("_Tint", {1, 1, 1, 1});
  // Five units beyond the corner on both axes is outside the palette. The button is still held, so
  // position is the only thing that differs from the first pick, and the white tint set above
  // would reveal a new one.
  pointer.position = picker.Rect->screenRect().max + engine::Vec2{5, 5};
  runFor(0.1);
  EXPECT_EQ(picker.mat->color("_Tint"), (engine::Color{1, 1, 1, 1}));
}

}  // namespace
