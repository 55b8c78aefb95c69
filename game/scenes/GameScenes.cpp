/*
 * Turns the loaded content into scene builders that run on demand. The lambdas share one const
 * copy of it, so no build can change what a later one reads.
 */
#include "game/scenes/GameScenes.h"

#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/scenes/EnvironmentScene.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/SoundSetup.h"

namespace game {

void registerGameScenes(engine::Engine& engine, const GameContent& content) {
  auto shared = std::make_shared<const GameContent>(content);
  // Clips come first because the builders ask for them by name.
  defineClips(engine, shared->audio);
  engine.scenes().registerScene(kGameplaySceneNumber, shared->gameplay.sceneName,
                                [shared](engine::Engine& e) { buildGameplayScene(e, *shared); });
  engine.provide(std::make_shared<ModeTable>(shared->modeTable));
  // A set, so two modes naming one environment register it once.
  std::set<std::string> added;  // the environments the modes add by name
  for (const ModeInfo& mode : shared->modeTable.all())
    if (!mode.environment.empty()) added.insert(mode.environment);
  for (const std::string& name : added) {
    // at() throws for an unknown name. The reference stays valid because the lambda also holds
    // `shared`.
    const EnvironmentContent& env = shared->environments.at(name);
    // Additive scenes are registered by name; their number is never loaded.
    engine.scenes().registerScene(-1, name, [shared, &env](engine::Engine& e) {
      buildEnvironment(e, env, shared->gameplay.groundLayer).addComponent<NavMeshBaker>();
    });
  }
}

}  // namespace game
