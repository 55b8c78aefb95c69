#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// Pressing buttons and reading widgets: `press`, and the probes `text`, `interactable`, `fill`.
void addUiCommands(ScriptRunner& runner);

}  // namespace app
