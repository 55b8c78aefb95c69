#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What the device shows and does around the game: the command `app background|foreground`
// (focus loss and return, as the desktop relays them) and the probes of the local ad network,
// `banner`, `ad-showing` and `ad-count`.
void addDeviceCommands(ScriptRunner& runner);

}  // namespace app
