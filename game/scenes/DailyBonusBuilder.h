#pragma once

#include "engine/core/SceneObject.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/HudBuilder.h"

namespace engine {
class Engine;
}

namespace game {

// Lays out one button per day of the table in the panel's row (Days/Day1 ...), each with its
// six parts (bonus::kDayParts), before the menu's widgets are built.
void addBonusDays(HudContent& widgets, const DailyBonusContent& content);

// Places the daily bonus on its panel, the run-long time keeper it reads and the daily reminder
// in the menu scene, and wires the panel's buttons and the start panel's daily-bonus button.
void buildDailyBonus(engine::Engine& engine, const GameContent& content, const HudTree& hud,
                     engine::ObjectHandle profileScreen);

}  // namespace game
