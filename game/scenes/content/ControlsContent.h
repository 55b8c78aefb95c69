#pragma once

#include <filesystem>

#include "game/presentation/ControlSettings.h"

namespace game {

// Reads content/input/controls.json: the remappable actions with their labels, the driving keys
// to list, the cancel inputs, the steering sensitivity steps, the panels' texts and the window
// sizes to offer. Throws engine::ContentError (file, place, problem).
ControlsConfig loadControls(const std::filesystem::path& file);

}  // namespace game
