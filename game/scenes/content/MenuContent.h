#pragma once

#include <filesystem>

#include "game/scenes/content/HudContent.h"

namespace game {

// Where the menu's play button is in menu.json.
inline constexpr const char* kMenuPlay = "MainMenuCanvas/Background/PlayButton";

// Reads content/menu.json (the widget format of hud.json) and checks it has the play button.
HudContent loadMenu(const std::filesystem::path& file);

}  // namespace game
