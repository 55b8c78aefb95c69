#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// The commands and probes every script has: time, the settings store, scenes, objects, the log.
void addBuiltinCommands(ScriptRunner& runner);

}  // namespace app
