#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What the player's view sees: the probes `view-camera` (the object whose camera draws the 3D
// view), `camera-clearance` and `camera-inside` (how far that camera is from solid geometry),
// and `camera-lowest-clearance` with the command `camera-watch`, which measures the clearance in
// every frame from then on.
void addCameraProbes(ScriptRunner& runner);

}  // namespace app
