/*
 * Creates the object that runs the help offers, fills in its widgets and numbers, and subscribes
 * the buttons that open or cancel an offer. A click reaches the handler through weakly held
 * references, so the HUD's buttons may outlive both the handler and the controller. The HUD must
 * be built before this is called.
 */
#include "game/scenes/HelpOffersWiring.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameplayController.h"
#include "game/rewards/UserStateHandler.h"
#include "game/scenes/HudPaths.h"

namespace game {

void placeHelpOffers(const HudTree& hud, const GameContent& content, GameplayController& gc) {
  const GameplayContent& g = content.gameplay;
  auto& offers =
      gc.object().engine().createObject("UserStateHandler").addComponent<UserStateHandler>();
  offers.coinAddBtnObject = hud.at(hud::kHelpCoins);
  offers.fuelBtn = hud.at(hud::kHelpFuel);
  offers.engineRepairBtn = hud.at(hud::kHelpEngine);
  offers.rewardedIntersitialPopup = hud.at(hud::kHelpOffer);
  offers.rewardedIntersitialHeaderText = hud.component<engine::Text>(hud::kHelpOfferTitle);
  offers.rewardedIntersitialText = hud.component<engine::Text>(hud::kHelpOfferMessage);
  offers.rewardedIntersitialCounterText = hud.component<engine::Text>(hud::kHelpOfferCounter);
  offers.cancelButton = hud.component<engine::Button>(hud::kHelpOfferCancel);
  offers.rewardedIntersitialAdCounter = g.offerCountdown;
  offers.texts = g.offerTexts;
  offers.lowFuelAt = g.offerLowFuelAt;
  offers.engineAlertShare = g.offerEngineAlertShare;
  offers.coinsAtZero = g.offerCoinsAtZero;
  offers.coinsShare = g.offerCoinsShare;

  // The subscriptions copy these two handles and test them on each click. Without the handler a
  // click does nothing at all; without the controller the offer still opens, but ButtonClicked is
  // skipped.
  const engine::Handle<UserStateHandler> owner = offers;
  const engine::Handle<GameplayController> controller = gc;
  // Each button opens its offer while the handler lives; the help buttons click as the HUD's do.
  auto bind = [&](const char* path, int type, bool click) {
    auto& button = hud.component<engine::Button>(path);
    button.onClick.subscribe([owner, controller, type, click] {
      if (!owner) return;
      if (click && controller) controller->ButtonClicked();
      owner->OpenAdDialogue(type);
    });
    // The buttons bound here, cancel included, also join the controller's own list.
    gc.buttons.push_back(button);
  };
  bind(hud::kHelpCoins, UserStateHandler::kCoins, true);
  bind(hud::kHelpFuel, UserStateHandler::kFuel, true);
  bind(hud::kHelpEngine, UserStateHandler::kEngine, true);
  // The stop's skip: an offer when the remote switch and an advertisement allow it, else free.
  bind(hud::kSkip, UserStateHandler::kSkip, false);
  // Bound separately because CancelAward takes no offer type, which bind would require.
  auto& cancel = hud.component<engine::Button>(hud::kHelpOfferCancel);
  cancel.onClick.subscribe([owner, controller] {
    if (!owner) return;
    if (controller) controller->ButtonClicked();
    owner->CancelAward();
  });
  gc.buttons.push_back(cancel);
}

}  // namespace game
