/*
 * Drives a pointer by hand over one button and counts its clicks: a click needs the press and the
 * release both over the button, and the button still there at the release.
 */
#include "engine/render/PointerInput.h"

#include "engine/ui/Image.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

class PointerInputTest : public testing_support::EngineTest {
 protected:
  PointerInputTest() : pointer(engine()) {
    // The button covers x 100 to 300 and y 100 to 180, so {150, 120} and {160, 130} are on it and
    // {50, 50} is off.
    auto& o = engine().createObject("Play");
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorAt({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = {100, 100};
    rect.sizeDelta = {200, 80};
    o.addComponent<engine::Image>();
    o.addComponent<engine::Button>().onClick.subscribe([this] { ++clicks; });
  }
  engine::PointerInput pointer;
  int clicks = 0;
};

TEST_F(PointerInputTest, APressAndReleaseOverAButtonClicksIt) {
  pointer.move({150, 120});
  pointer.press();
  EXPECT_TRUE(engine().service<engine::Pointer>().primaryHeld);
  EXPECT_EQ(clicks, 0);  // nothing happens until the release
  pointer.move({160, 130});
  EXPECT_TRUE(pointer.release());
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(engine().service<engine::Pointer>().primaryHeld);
  EXPECT_EQ(engine().service<engine::Pointer>().position, (engine::Vec2{160, 130}));
}

TEST_F(PointerInputTest, SlidingOffOrStartingElsewhereCancels) {
  pointer.move({150, 120});
  pointer.press();
  pointer.move({50, 50});
  EXPECT_FALSE(pointer.release());
  // The pointer is still at {50, 50}, so releasing over the button must not count as a click.
  pointer.press();  // outside
  pointer.move({150, 120});
  EXPECT_FALSE(pointer.release());
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, AButtonGoneBeforeTheReleaseIsNotPressed) {
  pointer.move({150, 120});
  pointer.press();
  engine().findAnyByName("Play")->destroy();
  // A frame passes after destroy(), so the release comes with the button gone.
  frame();
  EXPECT_FALSE(pointer.release());
  EXPECT_EQ(clicks, 0);
}

}  // namespace
