#pragma once

#include "engine/core/Engine.h"
#include "engine/render/ActionState.h"

namespace app {

// Hands the player's driving actions to the player's bus: steering and handbrake directly, gas
// and brake through the HUD's pedals when the bus has them (as a finger on the pedal would),
// else as the vehicle's own inputs.
void applyDrivingActions(engine::Engine& engine, const engine::ActionState& actions);

}  // namespace app
