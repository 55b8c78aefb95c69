#pragma once

#include <filesystem>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/render/Bindings.h"

namespace app {

// Reads the game's default bindings and the player's file over them into the engine's
// engine::ControlBindings, which from then on saves every change back to `playerFile`. A
// broken default file is reported on `err` and gives false; a broken player's file is reported
// (and logged) and play goes on with the defaults.
bool installPlayerControls(engine::Engine& engine, const std::filesystem::path& contentDir,
                           const std::filesystem::path& playerFile, std::ostream& err);

// The device codes of the player's current bindings, over the defaults' other settings.
engine::Bindings currentBindings(engine::Engine& engine);

}  // namespace app
