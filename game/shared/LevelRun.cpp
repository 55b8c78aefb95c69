/*
 * Both lookups read the RunningLevel service afresh on each call, so callers must test for null.
 */
#include "game/shared/LevelRun.h"

#include "engine/core/Engine.h"

namespace game {

LevelRun* levelRun() {
  return engine::Engine::current().service<RunningLevel>().run.get();
}

LevelModel* runningLevel() {
  return engine::Engine::current().service<RunningLevel>().level.get();
}

}  // namespace game
