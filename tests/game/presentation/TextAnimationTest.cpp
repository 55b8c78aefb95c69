/*
 * Checks text that appears one character at a time and the OK button that follows it. The fixture
 * makes a hidden button, offers it through a stub of the gameplay hooks, and builds labels that
 * begin typing when activated. The tests then step time and compare the label's text with the
 * button's state.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/presentation/GameplayHooks.h"
#include "game/presentation/TextAnimation.h"
#include "support/EngineFixture.h"

namespace {

using game::TextAnimation;

// Stands in for the gameplay controller.
class Gameplay : public engine::Component, public game::GameplayHooks {
 public:
  engine::ObjectHandle ok;
  engine::SceneObject* objectiveOkButton() const override { return ok.get(); }
};

class TextAnimationTest : public testing_support::EngineTest {
 protected:
  TextAnimationTest() {
    engine::SceneObject& ok = engine().createObject("OK");
    ok.setActive(false);
    engine().createObject("gameplay").addComponent<Gameplay>().ok = ok;
    okButton = ok;
  }
  engine::Text& objective(const std::string& text) {
    engine::SceneObject& o = engine().createObject("objective");
    // Inactive until the text and the label reference are set, because activation starts the
    // typing at once: the first character, or OK for an empty text, shows before this helper
    // returns.
    o.setActive(false);
    auto& label = o.addComponent<engine::Text>();
    label.text = text;
    o.addComponent<TextAnimation>().MyText = label;
    o.setActive(true);
    return label;
  }
  engine::ObjectHandle okButton;
};

TEST_F(TextAnimationTest, TypesACharacterEvery55msOfRealTimeThenShowsOk) {
  engine().clock().setTimeScale(0);  // the objective is typed while the game waits
  engine::Text& label = objective("Go!");
  EXPECT_EQ(label.text, "G");
  // Steps of 5 ms keep close to the 55 ms beat: the second character is due at 55 ms, the third at
  // 110 and OK at 165, which the last run, ending at 175 ms, has passed.
  runFor(0.050, 0.005f);
  EXPECT_EQ(label.text, "G");
  runFor(0.010, 0.005f);  // 60 ms
  EXPECT_EQ(label.text, "Go");
  runFor(0.055, 0.005f);  // 115 ms
  EXPECT_EQ(label.text, "Go!");
  EXPECT_FALSE(okButton->activeSelf()) << "the last character gets its beat first";
  runFor(0.060, 0.005f);
  EXPECT_TRUE(okButton->activeSelf());
}

TEST_F(TextAnimationTest, EmptyTextShowsOkAtOnce) {
  objective("");
  EXPECT_TRUE(okButton->activeSelf());
}

TEST_F(TextAnimationTest, WholeCharactersAndARestartOnReactivation) {
  engine::Text& label = objective("Ça");
  // This letter takes two bytes in UTF-8, so cutting the text by bytes would show a broken
  // character here.
  EXPECT_EQ(label.text, "Ç");
  runFor(0.3, 0.01f);
  EXPECT_EQ(label.text, "Ça");
  runFor(0.1, 0.01f);
  ASSERT_TRUE(okButton->activeSelf());
  label.object().setActive(false);
  label.text = "Hi";
  label.object().setActive(true);
  EXPECT_EQ(label.text, "H");
  EXPECT_FALSE(okButton->activeSelf()) << "OK waits for the whole text again";
  runFor(0.3, 0.01f);
  EXPECT_EQ(label.text, "Hi");
}

}  // namespace
