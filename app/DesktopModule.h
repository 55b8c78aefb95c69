#pragma once

#include <filesystem>
#include <ostream>

#include "app/DesktopFace.h"
#include "engine/core/Engine.h"

namespace app {

// The desktop face (window, GL, sound card) is a module beside the binary, loaded only when a
// window is wanted, so headless runs never map SDL, GL or their dependencies:
// <exe>/../lib/route62/libroute62-desktop.so, in the build tree as in an installed tree.
std::filesystem::path desktopModulePath();

// Loads the module at `module` and runs its face (runDesktopFace). A module that is missing or
// cannot be loaded is one line on `err` and kDesktopFailedExit. The module stays loaded: the
// engine keeps its sound backend until the process ends.
int openDesktopFace(const std::filesystem::path& module, engine::Engine& engine,
                    const DesktopStart& start, std::ostream& err);

}  // namespace app
