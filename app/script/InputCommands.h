#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// Keys and gamepad buttons as the player presses them (`key NAME`, `pad BUTTON`), through the
// same routes as the desktop's input, and the interface's focus (`focused`).
void addInputCommands(ScriptRunner& runner);

}  // namespace app
