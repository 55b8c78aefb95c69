#pragma once

#include "engine/core/Engine.h"

namespace app {

// Passes the window's focus changes on as the device's app-state notifications: the local ad
// network hears foreground / background (open ads on return), and sound holds while away.
void relayAppState(engine::Engine& engine);

}  // namespace app
