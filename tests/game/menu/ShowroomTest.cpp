/*
 * Checks the garage: which bus is under view, buying, paint, the camera and the avatar pictures.
 * The tests store coins, owned buses or paint first, then open the menu, since that is when the
 * showroom takes them up; RightButtonFunction then moves on to the bus to be bought or viewed.
 * Paint is followed from the store to the material and on into the level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Visual.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "game/menu/ItemSelectionManager.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/ProfileSetting.h"
#include "game/state/GameConstants.h"

namespace {

using game::ItemSelectionManager;

class ShowroomTest : public menu_test::MenuTest {
 protected:
  ItemSelectionManager& showroom() { return *ItemSelectionManager::Instance; }
  // The look of a bus not owned: lock and buy button on, select button off. All three are needed,
  // so a half-switched screen counts as not locked.
  bool lockedLook() {
    return at(game::menu::kLockIcon).activeSelf() && at(game::menu::kBuy).activeSelf() &&
           !at(game::menu::kSelect).activeSelf();
  }
};

TEST_F(ShowroomTest, TheBusUnderViewIsTheLastOneOwned) {
  // -1 stores nothing, and the view falls back to bus 0. BusID_1 stays stored in the third round,
  // so buses 1 and 2 are both owned there and the later one wins.
  for (const auto& [owned, expected] : {std::pair{-1, 0}, {1, 1}, {2, 2}}) {
    if (owned >= 0) store().setInt("BusID_" + std::to_string(owned), 1);
    openMenu();
    EXPECT_EQ(showroom().currentItemIndex, expected);
    EXPECT_FALSE(lockedLook());
  }
}

// The garage camera looks at the bus under view from in front of it and to one side.
TEST_F(ShowroomTest, TheCameraSeesTheFrontThreeQuarterOfTheBus) {
  openMenu();
  menu().PlayButtonClicked();
  for (int bus = 0; bus < showroom().count(); ++bus) {
    if (bus > 0) showroom().RightButtonFunction();
    // Gives the showroom a second to settle on the new bus before positions are measured.
    runFor(1);
    const engine::Transform& b = showroom().itemList[static_cast<size_t>(bus)]->transform();
    const engine::Transform& cam = showroom().cam->transform();
    const engine::Vec3 toCamera = glm::normalize(cam.position() - b.position());
    // Angle between the bus's forward direction and the line to the camera: 0 is head-on, 90 the
    // side, 180 the rear.
    const float facing = glm::degrees(std::acos(glm::dot(glm::normalize(b.forward()), toCamera)));
    EXPECT_GT(facing, 15) << bus;  // not straight at the front
    EXPECT_LT(facing, 60) << bus;  // nor at the side or the back
    const engine::Vec3 onScreen =
        showroom().cam->getComponent<engine::Camera>()->worldToScreenPoint(b.position());
    // A positive z means the bus is in front of the camera, without which x says nothing. x itself
    // may lie from 320 to 960.
    EXPECT_GT(onScreen.z, 0) << bus;
    EXPECT_NEAR(onScreen.x, 640, 320) << bus;
  }
}

TEST_F(ShowroomTest, TooFewCoinsShowThePopupAndChangeNothing) {
  // One coin short of the 15000 that buys this same bus in the next test.
  store().setInt("TotalCoins", 14999);
  openMenu();
  menu().PlayButtonClicked();
  showroom().RightButtonFunction();
  showroom().BuyItem();
  EXPECT_TRUE(at(game::menu::kLessCoins).activeSelf());
  EXPECT_EQ(store().getInt("TotalCoins", 0), 14999);
  EXPECT_FALSE(store().hasKey("BusID_1"));
  EXPECT_TRUE(lockedLook());
}

// A purchase flickers the bus's light four times a quarter second apart, in game time.
TEST_F(ShowroomTest, APurchaseFlickersTheBusLight) {
  store().setInt("TotalCoins", 15000);
  openMenu();
  menu().PlayButtonClicked();
  showroom().RightButtonFunction();
  showroom().BuyItem();
  const engine::ObjectHandle light = showroom().itemsBuyLights[1];
  std::vector<bool> seen;
  // Looks first and then waits, so the samples fall at 0, 0.25 and so on up to 2 s: four times on
  // and off, and the ninth shows that the light stays off.
  for (int i = 0; i < 9; ++i) {
    seen.push_back(light->activeSelf());
    runFor(0.25, 0.05f);
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false, true, false, true, false, false}));
  EXPECT_FALSE(lockedLook());
}

// Each bus keeps its own paint: stored when painted for coins, its default colour otherwise.
TEST_F(ShowroomTest, StoredPaintGoesOnTheBusMaterials) {
  // Bus 1 gets only body paint and bus 2 only decal paint, with different values, so mixing up
  // buses or layers would show. The parts left unpainted must keep their default colours.
  store().setInt("PurchasedBodyPaintOnce1", 1);
  for (const char* c : {"Body_R1", "Body_G1", "Body_B1", "Body_A1"})
    store().setFloat(c, 0.25f);
  store().setInt("PurchasedDecalPaintOnce2", 1);
  for (const char* c : {"Decal_R2", "Decal_G2", "Decal_B2", "Decal_A2"})
    store().setFloat(c, 0.5f);
  openMenu();
  const auto& s = showroom();
  EXPECT_EQ(s.busMaterialList[1]->color("_Tint"), (engine::Color{0.25f, 0.25f, 0.25f, 0.25f}));
  EXPECT_EQ(s.busDecalMaterialList[2]->color("_Tint"), (engine::Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(s.busMaterialList[2]->color("_Tint"), s.busDefaultBodyColor[2]);
  EXPECT_EQ(s.busDecalMaterialList[1]->color("_Tint"), s.busDefaultDecalColor[1]);
}

// The level's bus is drawn with the material the garage tinted.
TEST_F(ShowroomTest, ThePaintGoesWithTheBusIntoTheLevel) {
  store().setInt("PurchasedBodyPaintOnce0", 1);
  for (const char* c : {"Body_R0", "Body_G0", "Body_B0", "Body_A0"})
    store().setFloat(c, 0.75f);
  // The menu has to open before the level, because the garage is what puts the stored paint on the
  // material.
  openMenu();
  play(0, 0);
  const auto* body = at("Bus0").getComponent<engine::Visual>();
  // Looks the material up by the name the level's bus uses, in the resources shared by both
  // scenes.
  const auto tinted = engine().service<engine::Resources>().material(body->material);
  ASSERT_NE(tinted, nullptr) << body->material;
  EXPECT_EQ(tinted->color("_Tint"), (engine::Color{0.75f, 0.75f, 0.75f, 0.75f}));
}

TEST_F(ShowroomTest, AvatarChoiceReachesEveryEnabledPicture) {
  openMenu();
  button(game::menu::kProfileButton).click();
  auto* panel = at(game::menu::kProfilePanel).getComponent<game::ProfileSetting>();
  panel->SelectAvatar(2);
  EXPECT_EQ(store().getInt(game::GameConstants::currentAvatar, 0), 2);
  // Both pictures are enabled at this point, the start panel's and the profile's, so both must
  // follow the choice.
  for (const char* picture : {game::menu::kStartAvatar, game::menu::kProfileAvatar})
    EXPECT_EQ(at(picture).getComponent<engine::Image>()->sprite->name, "avatar_2") << picture;
  // With the start panel hidden its picture is no subscriber; the choice is still stored.
  at(game::menu::kStartPanel).setActive(false);
  panel->SelectAvatar(3);
  EXPECT_EQ(store().getInt(game::GameConstants::currentAvatar, 0), 3);
  EXPECT_EQ(at(game::menu::kStartAvatar).getComponent<engine::Image>()->sprite->name, "avatar_2");
}

}  // namespace
