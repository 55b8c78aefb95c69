#pragma once

#include <array>

#include "engine/core/SceneObject.h"

namespace game {

// The rows of a settings panel, below it, in the order of kVolumeSettings; each has a "Value"
// label, a "DownButton" and an "UpButton".
inline constexpr std::array<const char*, 3> kVolumeRowNames{"Music", "Effects", "Voice"};

// Puts the volume rows of a settings panel (the menu's or the pause panel's) to work: the
// panel's SoundSettingsPanel, its step buttons, the button that opens it and its back button.
void wireSettingsPanel(engine::SceneObject& panel, engine::SceneObject& openButton,
                       engine::SceneObject& backButton);

}  // namespace game
