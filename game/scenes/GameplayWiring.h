#pragma once

#include "game/scenes/GameContent.h"
#include "game/scenes/HudBuilder.h"

namespace game {

class BusManager;
class GameplayController;

// Sets the gameplay controller's and the bus manager's HUD references from the built screen,
// and binds every button to its handler (every bound button also gets the click sound list).
void wireHud(const HudTree& hud, const GameContent& content, GameplayController& gc,
             BusManager& bm);

}  // namespace game
