#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

inline constexpr int kMenuSceneNumber = 1;

// The main menu as far as the service layer needs one: a named root the splash hands off to.
void buildMenuScene(engine::Engine& engine);
void registerMenuScene(engine::Engine& engine, const std::string& name);

}  // namespace game
