/*
 * Decides on each enable whether the button still has something to unlock, and switches its own
 * object off if not. Levels are judged by a stored number for the current mode, modes by the mode
 * table and their unlock flags.
 */
#include "game/presentation/ButtonStatusController.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/presentation/MenuHooks.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/ModeTable.h"

namespace game {

void ButtonStatusController::onEnable() {
  if ((isLevelButton && levelsAllUnlocked()) || (isModeButton && modesAllUnlocked()))
    object().setActive(false);
}

bool ButtonStatusController::levelsAllUnlocked() const {
  const auto* menu = engine().findObjectOfType<MenuHooks>(true);
  if (menu == nullptr) {
    engine().log().warning("ButtonStatusController: no main menu to count level buttons in");
    // Without a count the button stays visible.
    return false;
  }
  const engine::SettingsStore& store = engine::settings(engine());
  const int mode = store.getInt(GameConstants::currentMode, 0);
  const int unlocked = store.getInt(key(GameConstants::unlockedLevels, mode), 0);
  // The stored number is compared with the last index: with 10 buttons, 9 is enough. A mode with
  // one button passes with nothing stored.
  return unlocked >= menu->levelButtonCount(mode) - 1;
}

// Every mode that is not open from the start has its lock flag set.
bool ButtonStatusController::modesAllUnlocked() const {
  const ModeTable& table = modeTable();
  for (int m = 0; m < table.count(); ++m)
    if (table[m].unlock.kind != ModeUnlock::Kind::always && GameData::GetUnlockChapter(m) != 1)
      return false;
  return true;
}

}  // namespace game
