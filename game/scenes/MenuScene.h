#pragma once

#include <optional>
#include <string>

#include "game/scenes/content/HudContent.h"

namespace engine {
class Engine;
}

namespace game {

inline constexpr int kMenuSceneNumber = 1;

// The main menu as it stands: a named root the splash hands off to, and a play button that
// starts the stored mode and level (a fresh install: the first passenger level). Without menu
// content (services tests) only the root is built.
void buildMenuScene(engine::Engine& engine, const HudContent* menu);
void registerMenuScene(engine::Engine& engine, const std::string& name,
                       std::optional<HudContent> menu = std::nullopt);

}  // namespace game
