/*
 * Copies the wallet balance into the text on its own object at activation; changes made while it
 * stays active are not followed.
 */
#include "game/presentation/ShowCoins.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/state/Wallet.h"

namespace game {

void ShowCoins::onEnable() {
  auto* text = object().getComponent<engine::Text>();
  if (text == nullptr) {
    engine().log().warning("ShowCoins on " + object().name() + " has no text");
    return;
  }
  text->text = std::to_string(Wallet::balance());
}

}  // namespace game
