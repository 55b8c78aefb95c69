/*
 * Checks how icon slots take cross-promotion records in turn, switch themselves off and pulse in
 * size. The fixture writes a tiny picture to a temporary directory, feeds the utility a JSON list
 * that points at it, and starts the ads before a slot is made. The slots draw from one shared
 * rotation, so the order in which they are made and reactivated decides which record a slot gets.
 */
#include <fstream>

#include "ServicesFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/IconAds.h"
#include "support/TempDir.h"

namespace {

using services_test::ServicesTest;

class IconAdsTest : public ServicesTest {
 protected:
  void SetUp() override {
    // A complete picture in one pixel: width 1, height 1, then three colour bytes. Binary mode
    // keeps those bytes as written.
    std::ofstream(dir / "i.ppm", std::ios::binary) << "P6 1 1 255\n"
                                                   << std::string("\x01\x02\x03", 3);
  }
  void makeWithIcons(bool enabled) {
    std::string records;
    // The comma is added once records has content, giving P,Q,R with no leading comma. The three
    // records share one picture and differ in package and id.
    for (const char* id : {"P", "Q", "R"})
      records += std::string(records.empty() ? "" : ",") + R"({"package":"com.maker.)" + id +
                 R"(","ImageLink":")" + (dir / "i.ppm").string() + R"(","id":")" + id + R"("})";
    makeUtility([&](game::CSUtility& u) {
      u.EnableCrossPromoIcon = enabled;
      u.SDK_CP_Data = R"({"iconAdsdata":[)" + records + "]}";
    });
    initAds();
  }
  game::IconAds& slot(const char* name) {
    engine::Engine::ActivationHold hold(engine());  // configured before it wakes
    auto& o = engine().createObject(name);
    auto& icon = o.addComponent<game::IconAds>();
    icon.CPImage = o.addComponent<engine::Image>();
    return icon;
  }
  testing_support::TempDir scratch{"r62-icons"};
  // Initialised from scratch, so it has to stay declared after it.
  std::filesystem::path dir = scratch.path();
};

TEST_F(IconAdsTest, EachSlotShowsTheNextPromotion) {
  makeWithIcons(true);
  auto& a = slot("IconA");
  auto& b = slot("IconB");
  EXPECT_EQ(a.mData.id, "P");
  EXPECT_EQ(b.mData.id, "Q");
  EXPECT_NE(b.CPImage->sprite, nullptr);
  // Switching a slot off and on draws again. P and Q are already taken, so b moves to R and a then
  // starts over at P.
  b.object().setActive(false);
  b.object().setActive(true);
  EXPECT_EQ(b.mData.id, "R");
  a.object().setActive(false);
  a.object().setActive(true);
  EXPECT_EQ(a.mData.id, "P");  // wrapped around
  // One for a's first activation and one for its wrap-around.
  EXPECT_EQ(vantor->eventCount("CP_Icon_P_Shown"), 2u);
  b.onAdClicked();
  EXPECT_EQ(opener->opened(),
            std::vector<std::string>{std::string(game::kStoreDetailsPrefix) + "com.maker.R"});
  EXPECT_EQ(vantor->eventCount("CP_Icon_R_Clicked"), 1u);
  EXPECT_TRUE(b.object().activeSelf());
}

TEST_F(IconAdsTest, DisabledOrWithoutDataTheSlotSwitchesItselfOff) {
  makeWithIcons(false);
  auto& off = slot("Off");
  EXPECT_FALSE(off.object().activeSelf());
  utility().EnableCrossPromoIcon = true;
  // The flag is on again by now, so the emptied list is what turns this slot off.
  utility().IconCPFinalData.clear();
  auto& empty = slot("Empty");
  EXPECT_FALSE(empty.object().activeSelf());
  EXPECT_TRUE(said("CP Icon Data is Null. Returning"));
}

TEST_F(IconAdsTest, IconsBreatheBetweenNineTenthsAndOne) {
  makeWithIcons(true);
  auto& icon = slot("Icon");
  auto& button = engine().createObject("Install").addComponent<game::InstallButtonAnimation>();
  // The extremes start at the wrong ends: a scale stuck at 1 would leave lowest at 1, outside
  // 0.879 to 0.901.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 60; ++i) {
    frame();
    lowest = std::min(lowest, icon.transform().localScale().x);
    highest = std::max(highest, icon.transform().localScale().x);
    EXPECT_FLOAT_EQ(icon.transform().localScale().z, 0);
  }
  EXPECT_NEAR(lowest, 0.89f, 0.011f);
  EXPECT_NEAR(highest, 1.0f, 0.011f);
  EXPECT_FLOAT_EQ(button.transform().localScale().x, icon.transform().localScale().x);
  icon.object().setActive(false);
  EXPECT_FLOAT_EQ(icon.scale, 1);
}

}  // namespace
