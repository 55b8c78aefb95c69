#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What a player hears: the probes `sound-started` (clips started so far, by name) and `playing`
// (whether a sound source sounds now).
void addAudioProbes(ScriptRunner& runner);

}  // namespace app
