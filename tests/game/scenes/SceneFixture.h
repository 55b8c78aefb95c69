#pragma once

#include "engine/core/Engine.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/MenuScene.h"
#include "game/state/GameConstants.h"
#include "support/EngineFixture.h"

namespace scene_test {

// The content is read once for the whole program: it does not change between tests.
inline const game::GameContent& content() {
  static const game::GameContent c = game::loadGameContent(R62_CONTENT_DIR);
  return c;
}

// The real game scenes over the real content, with the main menu to go back to.
class SceneFixture : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    game::registerMenuScene(engine(), "MainMenu", content());
    game::registerGameScenes(engine(), content());
  }

  // Loads the gameplay scene for a level and runs it to the first objective, typed out whole
  // with its OK button up.
  void play(int mode, int level, float step = 1.0f / 30) {
    store().setInt(game::GameConstants::currentMode, mode);
    store().setInt(game::GameConstants::currentLevel, level);
    engine().scenes().load(2);
    runFor(2.5, step);
    for (int i = 0; i < 600 && engine().find(game::hud::kObjective) != nullptr &&
                    engine().find(game::hud::kObjectiveOk) == nullptr;
         ++i)
      frame(step);
  }
};

}  // namespace scene_test
