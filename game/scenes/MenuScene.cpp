#include "game/scenes/MenuScene.h"

#include "engine/core/Engine.h"

namespace game {

void buildMenuScene(engine::Engine& engine) {
  engine.createObject("MainMenu");
}

void registerMenuScene(engine::Engine& engine, const std::string& name) {
  engine.scenes().registerScene(kMenuSceneNumber, name, buildMenuScene);
}

}  // namespace game
