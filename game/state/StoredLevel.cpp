/*
 * Checks the stored level against the mode's level count and, where it does not fit, picks and
 * stores a replacement, so later reads agree with the returned level.
 */
#include "game/state/StoredLevel.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/state/GameConstants.h"
#include "game/state/ModeTable.h"

namespace game {

int checkStoredLevel(engine::Engine& engine, int mode) {
  engine::SettingsStore& store = engine::settings(engine);
  const int stored = store.getInt(GameConstants::currentLevel, 0);
  const ModeTable& table = engine.service<ModeTable>();
  const ModeInfo& info = table[mode];
  const int count = table.levelsOf(mode);
  // Levels count from 0; a mode without levels must leave here, since the clamp below needs an
  // upper bound of at least 0.
  if (info.freeRoaming || count < 1 || (stored >= 0 && stored < count)) return stored;
  const bool renewal = info.licenseRenewal;
  const std::string key =
      renewal ? "LicenseStatus" : GameConstants::unlockedLevels + std::to_string(mode);
  // With 10 levels, a stored 12 gives 9 and -3 gives 0.
  const int level = std::clamp(store.getInt(key, 0), 0, count - 1);
  engine.log().warning("Stored level " + std::to_string(stored + 1) + " is not one of the " +
                       std::to_string(count) + " levels of " + info.name + "; playing level " +
                       std::to_string(level + 1) +
                       (renewal ? ", the one for the next license grade" : ", the last unlocked"));
  store.setInt(GameConstants::currentLevel, level);
  return level;
}

}  // namespace game
