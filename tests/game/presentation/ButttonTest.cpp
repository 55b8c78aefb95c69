#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/presentation/Buttton.h"
#include "game/presentation/CruiseHooks.h"
#include "support/EngineFixture.h"

namespace {

using game::Buttton;

// Stands in for the bus's cruise control.
class Cruise : public engine::Component, public game::CruiseHooks {
 public:
  // Changing this tells nobody; a test must invoke oncruise afterwards for the picture to change.
  bool engaged = false;
  bool cruiseEngaged() const override { return engaged; }
};

class ButttonTest : public testing_support::EngineTest {
 protected:
  ButttonTest() {
    cruise = &engine().createObject("bus").addComponent<Cruise>();
    engine::SceneObject& panel = engine().createObject("cruiseScreen");
    panel.setActive(false);
    engine::SceneObject& b = engine().createObject("cruiseButton");
    picture = &b.addComponent<engine::Image>();
    button = &b.addComponent<Buttton>();
    button->Button = panel;
    button->cruison = std::make_shared<engine::Sprite>("on");
    button->cruisonoff = std::make_shared<engine::Sprite>("off");
    frame();  // the scene starts
  }
  bool panelShown() const { return button->Button->activeSelf(); }
  Cruise* cruise = nullptr;
  engine::Image* picture = nullptr;
  Buttton* button = nullptr;
};

TEST_F(ButttonTest, PanelClosesItselfAfterTenSecondsOfGameTime) {
  button->ButtonToggle();
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(button->IsOn);
  engine().clock().setTimeScale(0);
  runFor(20, 0.25f);
  EXPECT_TRUE(panelShown()) << "paused: the ten seconds stand still";
  engine().clock().setTimeScale(1);
  // The checks sit a quarter second either side of the limit, at 9.75 s and 10.25 s of game time,
  // so the exact frame in which the timer ends doesn't matter.
  runFor(9.75, 0.25f);
  EXPECT_TRUE(panelShown());
  runFor(0.5, 0.25f);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(button->IsOn);
  EXPECT_EQ(picture->sprite, button->cruisonoff);
}

TEST_F(ButttonTest, SecondPressClosesAtOnceAndDropsTheAutoClose) {
  button->ButtonToggle();
  runFor(3, 0.25f);
  button->ButtonToggle();
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(button->IsOn);
  runFor(5, 0.25f);  // 8 s after the first press
  button->ButtonToggle();
  runFor(5, 0.25f);  // the first press's ten seconds are long over
  EXPECT_TRUE(panelShown()) << "the third press gets its own full ten seconds";
  // Now 10.5 s after the third press, so its own auto-close has run.
  runFor(5.5, 0.25f);
  EXPECT_FALSE(panelShown());
}

// Switching cruise off hides the panel without a press; the button follows the panel.
TEST_F(ButttonTest, APanelClosedElsewhereIsOpenedByTheNextPressAndNotByTheAutoClose) {
  button->ButtonToggle();
  runFor(2, 0.25f);
  button->Button->setActive(false);
  runFor(9, 0.25f);  // the auto-close is due: nothing to close, nothing reopened
  EXPECT_FALSE(panelShown());
  // The flag is cleared by the due auto-close even though the panel was already hidden.
  EXPECT_FALSE(button->IsOn);
  button->ButtonToggle();
  EXPECT_TRUE(panelShown());
  runFor(2, 0.25f);
  button->Button->setActive(false);
  // The press goes by the panel's real state, not by IsOn, which would have made it a close. It
  // also replaces the running timer: the old one had 8 s left and would have closed the panel
  // within the next 9.75 s.
  button->ButtonToggle();  // still marked open: the press opens it
  EXPECT_TRUE(panelShown());
  runFor(9.75, 0.25f);
  EXPECT_TRUE(panelShown()) << "a fresh ten seconds";
  runFor(0.5, 0.25f);
  EXPECT_FALSE(panelShown());
}

TEST_F(ButttonTest, PictureFollowsTheCruiseNoticeOnlyWhileActive) {
  cruise->engaged = true;
  game::CruiseHooks::oncruise.invoke();
  EXPECT_EQ(picture->sprite, button->cruison);
  cruise->engaged = false;
  game::CruiseHooks::oncruise.invoke();
  EXPECT_EQ(picture->sprite, button->cruisonoff);

  button->object().setActive(false);
  cruise->engaged = true;
  game::CruiseHooks::oncruise.invoke();
  EXPECT_EQ(picture->sprite, button->cruisonoff) << "unsubscribed while inactive";
  button->object().setActive(true);
  // The picture is checked after a new notice, so this shows that activation subscribes again.
  game::CruiseHooks::oncruise.invoke();
  EXPECT_EQ(picture->sprite, button->cruison);
}

}  // namespace
