#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// Driving the player's bus: `drive-to` (the autopilot), `input`, `pedal`, `fuel set`, and the
// probes `speed`, `fuel`, `engine`, `can-control`, `distance`, `position`.
void addDrivingCommands(ScriptRunner& runner);

}  // namespace app
