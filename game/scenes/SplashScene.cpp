#include "game/scenes/SplashScene.h"

#include "engine/core/Engine.h"
#include "game/services/CSUtility.h"
#include "game/services/ConsentScript.h"
#include "game/services/ServiceWidgets.h"

namespace game {

namespace {

engine::SceneObject& child(engine::Engine& e, engine::SceneObject& parent, const char* name) {
  return e.createObject(name, &parent);
}

AdButton& button(engine::Engine& e, engine::SceneObject& parent, const char* name,
                 std::function<void()> onClick) {
  auto& b = child(e, parent, name).addComponent<AdButton>();
  if (onClick) b.onClick.subscribe(std::move(onClick));
  return b;
}

// The full-screen promotion: picture, tappable area, countdown and close control; hidden.
void buildCrossPromotionPanel(engine::Engine& e, CSUtility& u) {
  auto& panel = child(e, u.object(), "CPInter");
  u.CPInter = panel;
  u.CPImage = child(e, panel, "CPImage").addComponent<AdPicture>();
  auto& clickable = child(e, panel, "CPImageClickable");
  u.CPImageClickable = clickable.addComponent<AdPicture>();
  clickable.addComponent<AdButton>();
  auto& cross = child(e, panel, "crossImage");
  u.crossImage = cross;
  u.CPAdClose = button(e, cross, "CPAdClose", nullptr);
  auto& countdown = child(e, panel, "CrossAdTimer");
  u.CrossAdTimer = countdown;
  u.timerText = countdown.addComponent<AdText>();
  panel.setActive(false);
}

void buildConsentScreen(engine::Engine& e, const ServiceContent& content) {
  auto& screen = e.createObject("ConsentScreen");
  auto& consent = screen.addComponent<ConsentScript>();
  consent.TermConditionsLink = content.termsLink;
  consent.PrivacyPolicyLink = content.privacyPolicyLink;
  // The dialog is the screen's first child.
  auto& dialog = child(e, screen, "ConsentDialog");
  child(e, dialog, "ConsentQuestion").addComponent<AdText>().text =
      "May the ads you see be personalised?";
  engine::Handle<ConsentScript> handle(consent);
  auto call = [handle](void (ConsentScript::*fn)()) {
    return [handle, fn] {
      if (handle) (handle.get()->*fn)();
    };
  };
  button(e, dialog, "ConsentYes", call(&ConsentScript::Yes));
  button(e, dialog, "ConsentNo", call(&ConsentScript::No));
  button(e, dialog, "PrivacyPolicy", call(&ConsentScript::openPrivacyPolicy));
  button(e, dialog, "TermsOfUse", call(&ConsentScript::openTermPolicy));
  dialog.setActive(false);
}

}  // namespace

void buildSplashScene(engine::Engine& engine, const ServiceContent& content) {
  auto& utilityObject = engine.createObject("CSUtility");
  auto& utility = utilityObject.addComponent<CSUtility>();
  content.applyTo(utility);
  auto& backdrop = child(engine, utilityObject, "OpenAdBG");
  backdrop.setActive(false);
  utility.OpenAdBG = backdrop;
  buildCrossPromotionPanel(engine, utility);
  buildConsentScreen(engine, content);
}

void registerSplashScene(engine::Engine& engine, const ServiceContent& content) {
  engine.scenes().registerScene(kSplashSceneNumber, content.textOf("SplashSceneName"),
                                [content](engine::Engine& e) { buildSplashScene(e, content); });
}

}  // namespace game
