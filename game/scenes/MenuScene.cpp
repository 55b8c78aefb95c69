#include "game/scenes/MenuScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/content/MenuContent.h"

namespace game {

void buildMenuScene(engine::Engine& engine, const HudContent* menu) {
  engine.createObject("MainMenu");
  if (menu == nullptr) return;
  const HudTree tree = buildHud(engine, *menu);
  engine::Engine* e = &engine;
  tree.component<engine::Button>(kMenuPlay).onClick.subscribe(
      [e] { e->scenes().load(kGameplaySceneNumber); });
}

void registerMenuScene(engine::Engine& engine, const std::string& name,
                       std::optional<HudContent> menu) {
  engine.scenes().registerScene(
      kMenuSceneNumber, name,
      [menu = std::move(menu)](engine::Engine& e) { buildMenuScene(e, menu ? &*menu : nullptr); });
}

}  // namespace game
