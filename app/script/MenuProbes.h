#pragma once

#include "app/script/ScriptRunner.h"

namespace app {

// What the main menu shows: a level entry's marker, a mode card's lock, the bus under view.
void addMenuProbes(ScriptRunner& runner);

}  // namespace app
