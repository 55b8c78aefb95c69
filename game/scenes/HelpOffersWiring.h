#pragma once

#include "game/scenes/GameContent.h"
#include "game/scenes/HudBuilder.h"

namespace game {

class GameplayController;

// Places the rewarded help offers (UserStateHandler) in the gameplay scene: its HUD buttons and
// badges, its dialog and its numbers, and binds the help buttons, the stop's skip button and the
// dialog's cancel button to it.
void placeHelpOffers(const HudTree& hud, const GameContent& content, GameplayController& gc);

}  // namespace game
