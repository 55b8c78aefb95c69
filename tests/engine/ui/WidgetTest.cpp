/*
 * Checks which widget receives a press and whether it reacts, and how a text field edits its text.
 * The fixture's elements carry an image for the pointer to hit, and its buttons add their name to
 * a shared click list, so a test can tell who ran and in what order. A press goes through two
 * separate questions: the hit test picks the topmost element and the button it belongs to, then
 * that button decides whether it may be clicked. A locked button can therefore still be found.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vec2;

class Widgets : public testing_support::EngineTest {
 protected:
  // A 100x100 element centred at `centre` of the screen, with an image.
  engine::SceneObject& element(const char* name, Vec2 centre,
                               engine::SceneObject* parent = nullptr) {
    engine::SceneObject& o = engine().createObject(name, parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    // The centre is used for a root element alone. A child keeps the anchors its component came
    // with, and the value passed for it has no effect.
    if (parent == nullptr) {
      rect.anchorAt({0, 0});
      rect.anchoredPosition = centre;
    }
    o.addComponent<engine::Image>();
    return o;
  }
  engine::Button& button(const char* name, Vec2 centre, engine::SceneObject* parent = nullptr) {
    auto& b = element(name, centre, parent).addComponent<engine::Button>();
    // The callback keeps the bare name pointer, so the name must outlive the button. String
    // literals do.
    b.onClick.subscribe([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
};

TEST_F(Widgets, ClickRunsOnlyOnAnActiveInteractableButton) {
  engine::Button& b = button("b", {200, 200});
  engine::SceneObject& panel = engine().createObject("panel");
  // Moved under the panel so that the panel's active state and its group reach the button.
  b.object().setParent(&panel);
  EXPECT_TRUE(b.click());

  struct Case {
    const char* what;
    std::function<void()> lock, unlock;
  };
  auto& group = panel.addComponent<engine::OpacityGroup>();
  // Each unlock undoes its lock, so one case never hides the next, and the click after the loop
  // shows that nothing stayed locked. That click and the one before the loop are the two recorded.
  const Case cases[] = {
      {"not interactable", [&] { b.interactable = false; }, [&] { b.interactable = true; }},
      {"inactive", [&] { b.object().setActive(false); }, [&] { b.object().setActive(true); }},
      {"parent inactive", [&] { panel.setActive(false); }, [&] { panel.setActive(true); }},
      {"disabled", [&] { b.setEnabled(false); }, [&] { b.setEnabled(true); }},
      {"locked group above", [&] { group.interactable = false; },
       [&] { group.interactable = true; }},
  };
  for (const Case& c : cases) {
    c.lock();
    EXPECT_FALSE(b.isInteractable()) << c.what;
    EXPECT_FALSE(b.click()) << c.what;
    c.unlock();
  }
  EXPECT_TRUE(b.click());
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "b"}));
}

// Alphas multiply up the parents, so 0.5 inside 0.5 gives 0.25. Ignoring the parent groups cuts
// off both their alpha and their lock, which leaves 0.5 and a button that works.
TEST_F(Widgets, LockedGroupIgnoredByAGroupThatIgnoresItsParents) {
  engine::SceneObject& outer = engine().createObject("outer");
  auto& outerGroup = outer.addComponent<engine::OpacityGroup>();
  outerGroup.interactable = false;
  outerGroup.setAlpha(0.5f);
  engine::SceneObject& inner = engine().createObject("inner", &outer);
  auto& innerGroup = inner.addComponent<engine::OpacityGroup>();
  innerGroup.setAlpha(0.5f);
  engine::Button& b = button("b", {0, 0}, &inner);
  EXPECT_FALSE(b.isInteractable());
  EXPECT_FLOAT_EQ(engine::OpacityGroup::effectiveAlpha(b.object()), 0.25f);
  innerGroup.ignoreParentGroups = true;
  EXPECT_TRUE(b.isInteractable());
  EXPECT_FLOAT_EQ(engine::OpacityGroup::effectiveAlpha(b.object()), 0.5f);
}

TEST_F(Widgets, HitTestFindsTheTopmostButtonUnderThePoint) {
  engine::Button& lower = button("lower", {200, 200});
  engine::Button& upper = button("upper", {250, 200});  // overlaps lower on x 200..250
  // The label lies over the middle of lower and has an image of its own, so a point there meets
  // the label before the button.
  engine::SceneObject& label = element("label", {0, 0}, &lower.object());
  label.getComponent<engine::RectTransform>()->sizeDelta = {20, 20};

  // The elements are 100 wide, so lower covers x 150 to 250 and upper 200 to 300. 160 lies on
  // lower alone and 225 on both.
  EXPECT_EQ(engine::buttonAt(engine(), {160, 200}), &lower);
  EXPECT_EQ(engine::buttonAt(engine(), {225, 200}), &upper) << "later is on top";
  EXPECT_EQ(engine::buttonAt(engine(), {200, 200}), &upper);
  EXPECT_EQ(engine::buttonAt(engine(), {500, 500}), nullptr);

  upper.object().setActive(false);
  EXPECT_EQ(engine::buttonAt(engine(), {225, 200}), &lower);
  EXPECT_EQ(engine::buttonAt(engine(), {200, 200}), &lower)
      << "the child label passes to its button";
  upper.object().setActive(true);

  // The group sits on upper itself. Switching off its blocksRaycasts, or the image's raycastTarget
  // further down, is enough by itself to let the pointer through to lower.
  auto& group = upper.object().addComponent<engine::OpacityGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(engine::buttonAt(engine(), {225, 200}), &lower)
      << "a group that lets the pointer through";
  group.blocksRaycasts = true;
  upper.object().getComponent<engine::Image>()->raycastTarget = false;
  EXPECT_EQ(engine::buttonAt(engine(), {225, 200}), &lower);

  // A cover drawn over a button takes the press without being a button.
  element("cover", {160, 200});
  // The cover was made last, so it is on top, and it stops the search instead of passing the point
  // on to lower.
  EXPECT_EQ(engine::buttonAt(engine(), {160, 200}), nullptr);
  EXPECT_FALSE(engine::clickAt(engine(), {160, 200}));

  EXPECT_TRUE(clicks.empty());
  // 240 is clear of the cover, which ends at x 210, and still lies on both buttons.
  EXPECT_TRUE(engine::clickAt(engine(), {240, 200})) << "upper takes no pointer: lower gets it";
  EXPECT_EQ(clicks, std::vector<std::string>{"lower"});
  clicks.clear();
  upper.object().getComponent<engine::Image>()->raycastTarget = true;
  upper.interactable = false;
  // 280 is beyond lower's edge at 250, so upper alone is there. Being locked does not take it out
  // of the hit test.
  EXPECT_EQ(engine::buttonAt(engine(), {280, 200}), &upper);
  EXPECT_FALSE(engine::clickAt(engine(), {280, 200})) << "found, but the click does nothing";
  upper.interactable = true;
  EXPECT_TRUE(engine::clickAt(engine(), {280, 200}));
  EXPECT_EQ(clicks, std::vector<std::string>{"upper"});
}

TEST_F(Widgets, InputFieldTypingLimitAndListeners) {
  auto& field = engine().createObject("name").addComponent<engine::InputField>();
  std::vector<std::string> changes;
  std::string ended;
  field.onValueChanged.subscribe([&](const std::string& t) { changes.push_back(t); });
  field.onEndEdit.subscribe([&](const std::string& t) { ended = t; });
  field.characterLimit = 4;

  EXPECT_TRUE(field.type("Zoë"));
  // Three characters are there already, so ß fills the fourth place and x is dropped. type still
  // returns true, since part of the text went in.
  EXPECT_TRUE(field.type("ßx"));  // one character over the limit
  EXPECT_EQ(field.text(), "Zoëß") << "cut by characters, never inside one";
  EXPECT_TRUE(field.backspace());
  // One backspace takes away the whole ß, though it is two bytes long.
  EXPECT_EQ(field.text(), "Zoë");
  field.setText("Zoë");  // no change, no notice
  field.interactable = false;
  EXPECT_FALSE(field.type("!"));
  EXPECT_FALSE(field.backspace());
  // Ending the edit still tells its listeners while the field is locked, unlike typing and
  // backspace.
  field.endEdit();
  // The three notices come from two typings and one backspace. Setting the same text and the
  // refused edits add none.
  EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoëß", "Zoë"}));
  EXPECT_EQ(ended, "Zoë");
}

}  // namespace
