/*
 * Reads and writes the daily bonus values straight in the settings store, with no copy held in
 * memory.
 */
#include "game/state/Constants.h"

#include "engine/store/SettingsStore.h"

namespace game {

void Constants::SetDailyBonusDontShowAgain(int value) {
  engine::settings().setInt(DAILY_BONUS_DONT_SHOW_AGAIN, value);
}
int Constants::GetDailyBonusDontShowAgain() {
  // Absent reads as 1, not 0 as the bonus number does, so a stored 0 differs from a fresh store.
  return engine::settings().getInt(DAILY_BONUS_DONT_SHOW_AGAIN, 1);
}
void Constants::SetDailyBonusNumber(int value) {
  engine::settings().setInt(DAILY_BONUS_NUMBER, value);
}
int Constants::GetDailyBonusNumber() {
  return engine::settings().getInt(DAILY_BONUS_NUMBER, 0);
}
void Constants::SetDailyBonusLastTime(const std::string& value) {
  engine::settings().setString(DAILY_BONUS_LAST_TIME, value);
}
std::string Constants::GetDailyBonusLastTime() {
  return engine::settings().getString(DAILY_BONUS_LAST_TIME, "");
}

}  // namespace game
