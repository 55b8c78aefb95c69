#pragma once

#include <filesystem>

#include "game/scenes/GameContent.h"

namespace engine {
class Engine;
}

namespace game {

// Defines the content's audio clips, provides the content's mode table (game::modeTable()) and
// registers the gameplay scene (number 2, under the content's scene name) and the environment
// scenes the modes add by name ("Hillway_Day", "CityDayEnvironment"); each environment builds its
// navigation mesh once loaded. The content is copied: the scenes may be built long after the
// caller's copy is gone.
void registerGameScenes(engine::Engine& engine, const GameContent& content);

}  // namespace game
