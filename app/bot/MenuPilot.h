#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace app {

// Starts a level through the main menu as a player would: loads the menu, presses Play, the
// showroom's Modes button, the mode's card and, for a mode with numbered levels, the level's
// entry; the menu then loads the gameplay scene. Returns what stopped it (a card or entry that
// is locked or missing), or an empty text once the gameplay scene is on its way.
std::string enterThroughMenu(engine::Engine& engine, int mode, int level, float step);

// The level a player would pick in that mode: the stored one when the menu has it open, else the
// next level to play.
int openLevelOf(engine::Engine& engine, int mode, int storedLevel);

}  // namespace app
