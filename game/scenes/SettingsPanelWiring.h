#pragma once

#include <array>

#include "engine/core/SceneObject.h"
#include "game/presentation/ControlSettings.h"

namespace game {

// The rows of a settings panel, below it, in the order of kVolumeSettings; each has a "Value"
// label, a "DownButton" and an "UpButton".
inline constexpr std::array<const char*, 3> kVolumeRowNames{"Music", "Effects", "Voice"};

// Puts a settings panel (the menu's or the pause panel's) to work: its volume rows with the
// panel's SoundSettingsPanel, the button that opens it and its back button, and its two
// sub-panels: "Controls" (a row under "Rows" per remappable action, named after it, with a
// "Label", a "KeyButton" and a "PadButton"; "KeyboardSteer" and "PadSteer" steppers, a
// "Message", "ResetButton", "BackButton"), opened by "ControlsButton", and "Display" ("Mode" and
// "Vsync" with a "ToggleButton", "Size" with a stepper, "BackButton"), opened by "DisplayButton".
void wireSettingsPanel(engine::SceneObject& panel, engine::SceneObject& openButton,
                       engine::SceneObject& backButton, const ControlsConfig& controls);

// Gives every key glyph of the scene the content's short names.
void nameGlyphs(engine::Engine& engine, const ControlsConfig& controls);

}  // namespace game
