#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

#include "app/script/ScriptRunner.h"
#include "engine/core/Engine.h"

namespace app {

// A script is a short text: anything longer is not one (a device, a log passed by mistake).
inline constexpr std::uintmax_t kScriptFileLimit = std::uintmax_t{1} << 20;
// Every command and probe of a headless run (the desktop's own are unavailable).
void addHeadlessCommands(ScriptRunner& runner);

// Runs the script file against the engine; returns the process exit code (0 passed, 1 a check
// failed, 2 the script is invalid or unreadable: not a regular
// file, or over kScriptFileLimit). `face` adds what the running face offers on
// top of the headless commands (the desktop's `click` and `screenshot`, its frames).
int runScriptFile(const std::filesystem::path& file, engine::Engine& engine, std::ostream& out,
                  const std::function<void(ScriptRunner&)>& face = {});

}  // namespace app
