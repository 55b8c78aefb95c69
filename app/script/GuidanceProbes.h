#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What shows the player the way: the probes `line-points` and `line-length` (the route line on
// an object) and `label-metres` (the distance a destination marker's label shows).
void addGuidanceProbes(ScriptRunner& runner);

}  // namespace app
