#pragma once

#include "game/scenes/content/EnvironmentContent.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// Builds an environment's service stations under a group "Stations" of `parent`, active from
// the start so each registers with the gameplay controller when it starts. A station is a root
// named after it: child 0 the bay on its anchor (StationController, the bay's trigger, its
// working sound; children the marker, the minimap icon, the worker and the particles), child 1
// the yard volume (StationDoorHandler), child 2 the station camera (hidden), child 3 the
// building the desktop draws.
void buildStations(engine::Engine& engine, const EnvironmentContent& env,
                   engine::SceneObject& parent);

}  // namespace game
