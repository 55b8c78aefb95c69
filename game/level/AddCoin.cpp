/*
 * Adds a coin to the running level when the player touches it, refreshes the counter text and
 * removes the object.
 */
#include "game/level/AddCoin.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "game/presentation/SoundManager.h"
#include "game/shared/LevelRun.h"
#include "game/shared/SceneHelpers.h"

namespace game {

void AddCoin::triggerEnter(engine::SceneObject& other) {
  if (once || other.tag() != "Player") return;
  // Set before anything else, so a second entry before the object is gone is not counted.
  once = true;
  if (SoundManager* sound = SoundManager::instance.get()) sound->CoinSound();
  // The count goes on while its widget is hidden.
  if (LevelModel* level = runningLevel()) {
    ++level->coinsCollected;
    setText(level->coinText, std::to_string(level->coinsCollected));
  }
  object().destroy();
}

}  // namespace game
