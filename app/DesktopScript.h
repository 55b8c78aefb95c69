#pragma once

#include <filesystem>
#include <ostream>

#include "app/Desktop.h"
#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace app {

// What a script can do on the desktop face on top of the headless commands: its frames become
// desktop frames (events, drawing, swap); `click WIDGET` clicks through SDL's mouse events and
// `screenshot FILE` saves what is on screen.
void addDesktopCommands(ScriptRunner& runner, DesktopSession& desktop);

// Runs the script file on an open desktop face; exit codes as runScriptFile's.
int runDesktopScript(const std::filesystem::path& file, engine::Engine& engine,
                     DesktopSession& desktop, std::ostream& out);

}  // namespace app
