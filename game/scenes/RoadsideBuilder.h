#pragma once

#include "engine/core/SceneObject.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/LevelBuilder.h"

namespace engine {
class Engine;
}

namespace game {

class LevelController;

// Builds what a level places along its roads under a child "Roadside" of its object: the fuel
// cans ("FuelCan1", ...) and coin bundles ("CoinBundle1", ...) with their pickups, the coins
// ("Coin1", ...), the checkpoints ("Checkpoint1", ...) and the cut-scene volumes ("CutScene1",
// ...), each a trigger volume standing on the road. The level's starting cut-scene, when it has
// one, is the level's child "StartingCutscene". Sets the level controller's coin-collection flag
// and starting cut-scene.
void buildRoadside(engine::Engine& e, const GameContent& content, engine::SceneObject& level,
                   LevelController& lc, const LevelContent& l, const EnvironmentContent& env,
                   const LevelHud& hud);

}  // namespace game
