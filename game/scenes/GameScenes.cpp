#include "game/scenes/GameScenes.h"

#include <memory>

#include "engine/core/Engine.h"
#include "game/scenes/EnvironmentScene.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SoundSetup.h"

namespace game {

void registerGameScenes(engine::Engine& engine, const GameContent& content) {
  auto shared = std::make_shared<const GameContent>(content);
  defineClips(engine, shared->audio);
  engine.scenes().registerScene(kGameplaySceneNumber, shared->gameplay.sceneName,
                                [shared](engine::Engine& e) { buildGameplayScene(e, *shared); });
  for (const char* name : {kHillEnvironment, kCityEnvironment}) {
    const EnvironmentContent& env = shared->environments.at(name);
    // Additive scenes are registered by name; their number is never loaded.
    engine.scenes().registerScene(-1, name, [shared, &env](engine::Engine& e) {
      buildEnvironment(e, env, shared->gameplay.groundLayer).addComponent<NavMeshBaker>();
    });
  }
}

}  // namespace game
