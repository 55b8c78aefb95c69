/*
 * Builds the start-up screen objects and registers them as a scene. The utility object is made and
 * configured first, then gets the black backdrop and the promotion panel as children, and the
 * consent screen is built as a separate top-level object. Parts are assembled from small helpers
 * that create an object, place its rectangle and add the visible component; handles to the
 * backdrop and the promotion parts are stored on the utility.
 */
#include "game/scenes/SplashScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/CSUtility.h"
#include "game/services/ConsentScript.h"

namespace game {

namespace {

// An interface element under `parent`, placed by anchors (fractions of the parent) and a size.
engine::SceneObject& element(engine::Engine& e, engine::SceneObject* parent, const char* name,
                             engine::Vec2 anchor, engine::Vec2 size) {
  auto& o = e.createObject(name, parent);
  auto& rect = o.addComponent<engine::RectTransform>();
  rect.anchorAt(anchor);
  rect.sizeDelta = size;
  return o;
}

// An element covering its whole parent (the screen for a top one).
engine::SceneObject& cover(engine::Engine& e, engine::SceneObject* parent, const char* name) {
  auto& o = e.createObject(name, parent);
  auto& rect = o.addComponent<engine::RectTransform>();
  rect.stretch();
  return o;
}

engine::Text& label(engine::Engine& e, engine::SceneObject& parent, const char* name,
                    engine::Vec2 anchor, engine::Vec2 size, std::string text, int fontSize) {
  auto& t = element(e, &parent, name, anchor, size).addComponent<engine::Text>();
  t.text = std::move(text);
  t.fontSize = fontSize;
  return t;
}

// Adds the background and caption before the Button and returns the Button, so callers can
// subscribe directly to its onClick. The caption's rectangle matches the whole 240 by 64 face.
engine::Button& button(engine::Engine& e, engine::SceneObject& parent, const char* name,
                       engine::Vec2 anchor, const std::string& caption) {
  auto& o = element(e, &parent, name, anchor, {240, 64});
  o.addComponent<engine::Image>().color = engine::Color{0.2f, 0.5f, 0.9f, 1};
  label(e, o, "Label", {0.5f, 0.5f}, {240, 64}, caption, 24);
  return o.addComponent<engine::Button>();
}

// The full-screen promotion: picture, tappable area, countdown and close control; hidden.
void buildCrossPromotionPanel(engine::Engine& e, CSUtility& u) {
  auto& panel = cover(e, &u.object(), "CPInter");
  panel.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.85f};
  u.CPInter = panel;
  u.CPImage = element(e, &panel, "CPImage", {0.5f, 0.5f}, {960, 540}).addComponent<engine::Image>();
  auto& clickable = element(e, &panel, "CPImageClickable", {0.5f, 0.5f}, {960, 540});
  auto& clickableImage = clickable.addComponent<engine::Image>();
  clickableImage.color.a = 0;  // only catches the tap
  u.CPImageClickable = clickableImage;
  clickable.addComponent<engine::Button>();
  auto& cross = element(e, &panel, "crossImage", {0.95f, 0.92f}, {64, 64});
  cross.addComponent<engine::Image>();
  u.crossImage = cross;
  u.CPAdClose = cross.addComponent<engine::Button>();
  // Shares the anchor and size of the close control above, so both occupy the same corner.
  auto& countdown = element(e, &panel, "CrossAdTimer", {0.95f, 0.92f}, {64, 64});
  u.CrossAdTimer = countdown;
  u.timerText = countdown.addComponent<engine::Text>();
  u.timerText->fontSize = 32;
  // Hidden as a whole once built; the utility keeps the handle needed to show it.
  panel.setActive(false);
}

void buildConsentScreen(engine::Engine& e, const ServiceContent& content) {
  // No parent is given, so the screen stands apart from the utility object and its children.
  auto& screen = cover(e, nullptr, "ConsentScreen");
  auto& consent = screen.addComponent<ConsentScript>();
  consent.TermConditionsLink = content.termsLink;
  consent.PrivacyPolicyLink = content.privacyPolicyLink;
  consent.answerCoins = content.answerCoins;
  // The dialog is the screen's first child.
  auto& dialog = element(e, &screen, "ConsentDialog", {0.5f, 0.5f}, {720, 420});
  dialog.addComponent<engine::Image>().color = engine::Color{1, 1, 1, 1};
  label(e, dialog, "ConsentQuestion", {0.5f, 0.75f}, {660, 120}, content.consentTexts.question, 28)
      .color = engine::Color{0.12f, 0.14f, 0.2f, 1};  // dark on the white dialog
  engine::Handle<ConsentScript> handle(consent);
  // Wraps a ConsentScript method as a click handler; the copied handle makes a click do nothing
  // once the script is gone.
  auto call = [handle](void (ConsentScript::*fn)()) {
    return [handle, fn] {
      if (handle) (handle.get()->*fn)();
    };
  };
  // Two columns and two rows: anchors 0.3 and 0.7 of the 720-wide dialog lie 288 apart, which
  // leaves 48 between buttons 240 wide. Rows at 0.4 and 0.12 of its 420 height lie about 118
  // apart, leaving about 54 between buttons 64 high.
  button(e, dialog, "ConsentYes", {0.3f, 0.4f}, content.consentTexts.yes)
      .onClick.subscribe(call(&ConsentScript::Yes));
  button(e, dialog, "ConsentNo", {0.7f, 0.4f}, content.consentTexts.no)
      .onClick.subscribe(call(&ConsentScript::No));
  button(e, dialog, "PrivacyPolicy", {0.3f, 0.12f}, content.consentTexts.privacyPolicy)
      .onClick.subscribe(call(&ConsentScript::openPrivacyPolicy));
  button(e, dialog, "TermsOfUse", {0.7f, 0.12f}, content.consentTexts.termsOfUse)
      .onClick.subscribe(call(&ConsentScript::openTermPolicy));
  // Just the dialog is hidden; the screen that holds ConsentScript stays active.
  dialog.setActive(false);
}

}  // namespace

void buildSplashScene(engine::Engine& engine, const ServiceContent& content) {
  auto& utilityObject = engine.createObject("CSUtility");
  auto& utility = utilityObject.addComponent<CSUtility>();
  content.applyTo(utility);
  auto& backdrop = cover(engine, &utilityObject, "OpenAdBG");
  backdrop.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 1};
  backdrop.setActive(false);
  utility.OpenAdBG = backdrop;
  buildCrossPromotionPanel(engine, utility);
  buildConsentScreen(engine, content);
}

void registerSplashScene(engine::Engine& engine, const ServiceContent& content) {
  // The content is captured by value, so the builder still has it when the scene loads after the
  // caller's copy is gone.
  engine.scenes().registerScene(kSplashSceneNumber, content.textOf("SplashSceneName"),
                                [content](engine::Engine& e) { buildSplashScene(e, content); });
}

}  // namespace game
