#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Focus.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {

using engine::FocusMove;
using engine::Vec2;

// Two panels over the whole screen: "Menu" with buttons in two rows (A B / C D, D a little
// higher than C) and a hidden "Popup" with one OK button, listed first so it wins when open.
class Focus : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    menu = &panel("Menu");
    a = &button("A", {0.3f, 0.7f}, *menu);
    b = &button("B", {0.7f, 0.7f}, *menu);
    c = &button("C", {0.3f, 0.3f}, *menu);
    d = &button("D", {0.7f, 0.35f}, *menu);
    popup = &panel("Popup");
    ok = &button("OK", {0.5f, 0.5f}, *popup);
    popup->setActive(false);
    focus().setPanels(
        {{"Popup", {"Popup/OK"}, {"Popup/OK"}}, {"Menu", {"Menu/Missing", "Menu/A"}, {"Menu/C"}}});
  }
  engine::UiFocus& focus() { return engine().service<engine::UiFocus>(); }
  engine::SceneObject& panel(const char* name) {
    engine::SceneObject& o = engine().createObject(name);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return o;
  }
  engine::Button& button(const char* name, Vec2 anchor, engine::SceneObject& parent) {
    engine::SceneObject& o = engine().createObject(name, &parent);
    o.addComponent<engine::RectTransform>().anchorAt(anchor);
    auto& btn = o.addComponent<engine::Button>();
    btn.onClick.subscribe([this, name] { clicks.push_back(name); });
    return btn;
  }
  engine::SceneObject* menu = nullptr;
  engine::SceneObject* popup = nullptr;
  engine::Button *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *ok = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(Focus, ArrowsMoveToTheNearestButtonThatWayAndStopAtTheEdge) {
  EXPECT_EQ(focus().focused(), a);  // the first default that exists
  const struct {
    FocusMove move;
    engine::Button* to;
    bool moved;
  } steps[] = {
      {FocusMove::Up, a, false},  {FocusMove::Left, a, false}, {FocusMove::Right, b, true},
      {FocusMove::Down, d, true}, {FocusMove::Left, c, true},  {FocusMove::Up, a, true},
      {FocusMove::Down, c, true}, {FocusMove::Right, d, true},  // the same row, though higher
  };
  for (const auto& s : steps) {
    EXPECT_EQ(focus().move(s.move), s.moved);
    EXPECT_EQ(focus().focused(), s.to);
  }
  EXPECT_TRUE(focus().accept());
  EXPECT_TRUE(focus().back());
  EXPECT_EQ(clicks, (std::vector<std::string>{"D", "C"}));
}

TEST_F(Focus, TheFirstOpenPanelTakesTheKeysAndTheFocusReturnsToTheDefaultAfter) {
  focus().move(FocusMove::Right);
  popup->setActive(true);
  EXPECT_EQ(focus().openPanel()->panel, "Popup");
  EXPECT_EQ(focus().focused(), ok);
  EXPECT_FALSE(focus().move(FocusMove::Left));  // Menu's buttons are not the popup's
  focus().back();
  EXPECT_EQ(clicks, (std::vector<std::string>{"OK"}));
  popup->setActive(false);
  EXPECT_EQ(focus().focused(), a);
}

TEST_F(Focus, AButtonThatCannotBePressedLosesTheFocusAndNewDefaultsTakeIt) {
  focus().move(FocusMove::Down);
  c->interactable = false;
  EXPECT_EQ(focus().focused(), a);
  EXPECT_FALSE(focus().back());                // its back button cannot be pressed now
  EXPECT_TRUE(focus().move(FocusMove::Down));  // past C, to D below on the right
  EXPECT_EQ(focus().focused(), d);
  // A default that appears (the report's Next once the coins are counted) takes the focus.
  focus().setPanels({{"Menu", {"Menu/D", "Menu/A"}, {}}});
  d->object().setActive(false);
  EXPECT_EQ(focus().focused(), a);
  d->object().setActive(true);
  EXPECT_EQ(focus().focused(), d);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Focus, WithNoPanelOpenKeysPressNothing) {
  menu->setActive(false);
  EXPECT_EQ(focus().openPanel(), nullptr);
  EXPECT_EQ(focus().focused(), nullptr);
  EXPECT_FALSE(focus().accept());
  EXPECT_FALSE(focus().back());
  EXPECT_FALSE(focus().move(FocusMove::Down));
  EXPECT_TRUE(clicks.empty());
}

}  // namespace
