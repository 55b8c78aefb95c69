#pragma once

#include "game/scenes/GameContent.h"
#include "game/shared/SceneNumbers.h"

namespace engine {
class Engine;
}

namespace game {

// Builds the gameplay screen (scene 2): the sound manager, the HUD and panels with their buttons
// wired to the controllers, the buses, the cameras, the minimap and its two route sets, the
// weather, the mode objects with every level, and the gameplay controller and bus manager with
// every field set. The environment is added by the controller when it wakes.
void buildGameplayScene(engine::Engine& engine, const GameContent& content);

}  // namespace game
