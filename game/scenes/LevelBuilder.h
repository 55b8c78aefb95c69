#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameContent.h"

namespace engine {
class Engine;
}

namespace game {

// The HUD references every level controller carries.
struct LevelHud {
  engine::Handle<engine::Text> timeText;
  engine::Handle<engine::Text> coinText;
  engine::Handle<engine::Image> fuelFiller;
  engine::Handle<engine::AudioSource> lowFuelAlarm;
  engine::ObjectHandle speedLimitIcon;
  engine::ObjectHandle coinPickup;  // the box that shows the balance after a coin bundle
  engine::Handle<engine::Text> coinPickupText;
  engine::ObjectHandle checkpointPopup;
};

// The mode objects of the content's mode table, switched off, under a root "Modes": in a mode
// with legs each level is a child ("Level1", "Level2", ...) carrying its LevelController, its
// spawn point, its stops and, for a race, the rival bus and the finish line; in a free-roaming
// mode the mode object itself carries the level controller and the pickup and drop spots. A mode
// that adds no environment scene (the parking arena) has its environment built inside its object,
// after its levels. Returns the mode objects by mode number.
std::vector<engine::ObjectHandle> buildModes(engine::Engine& engine, const GameContent& content,
                                             const LevelHud& hud);

}  // namespace game
