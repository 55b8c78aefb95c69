#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What the device shows and does around the game: the command `app background|foreground`
// (focus loss and return, as the desktop relays them), the device's clock (`clock set`,
// `clock advance`, the probe `clock`) and the probes of the local ad network, `banner`,
// `ad-showing` and `ad-count`.
void addDeviceCommands(ScriptRunner& runner);

}  // namespace app
