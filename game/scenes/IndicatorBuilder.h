#pragma once

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/scenes/content/GuidanceContent.h"

namespace game {

// Gives a destination its on-screen marker: a child "Indicator" carrying the DestinationIndicator,
// with the marker's picture and distance label below it (hidden until the destination's stop or
// zone shows it).
engine::SceneObject& buildDestinationIndicator(engine::Engine& engine, const GuidanceContent& g,
                                               engine::SceneObject& destination);

}  // namespace game
