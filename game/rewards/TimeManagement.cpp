/*
 * Measures how long ago the daily bonus was claimed and updates the stored bonus state to match.
 * wake() measures first, then keeps the first component as the shared instance;
 * GetTheTimeDifference() can be called again for a fresh measurement. days() reads only the last
 * measured difference, so it does not advance by itself.
 */
#include "game/rewards/TimeManagement.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/rewards/LocalTime.h"
#include "game/state/Constants.h"

namespace game {

engine::Handle<TimeManagement> TimeManagement::instance;

void TimeManagement::wake() {
  GetTheTimeDifference();
  if (instance && instance.get() != this) {
    object().destroy();
    return;
  }
  instance = this;
  engine().keepAcrossLoads(object());
}

void TimeManagement::GetTheTimeDifference() {
  using namespace std::chrono;
  engine::SettingsStore& store = engine::settings();
  currentDate = engine().wallClock().localNow();
  // Cleared first, so that with no stored claim, or an unreadable one, days() gives 0.
  bonusTimeDifference = {};
  if (store.hasKey(Constants::DAILY_BONUS_LAST_TIME)) {
    const auto last = readStoredLocalTime(Constants::GetDailyBonusLastTime());
    if (!last) {
      // Nothing to count from: the table starts again, as after a missed day.
      engine().log().warning("TimeManagement: the stored claim time '" +
                             Constants::DAILY_BONUS_LAST_TIME +
                             "' is not a local time; the daily bonus starts again at day 1");
      // With the key gone, the next measurement finds no claim instead of meeting the same bad
      // value.
      store.deleteKey(Constants::DAILY_BONUS_LAST_TIME);
      Constants::SetDailyBonusNumber(0);
      Constants::SetDailyBonusDontShowAgain(1);
      return;
    }
    // A clock set back before the claim waits from the claim again, never less than nothing.
    bonusTimeDifference = std::max(currentDate - *last, system_clock::duration::zero());
    isNotFirstTime = true;
    timespent = static_cast<float>(engine().clock().realTime()) - 1.0f;
  }
  if (days() > 0) Constants::SetDailyBonusDontShowAgain(1);
}

// Both steps round down: 47 h 59 min counts as 47 hours and so as 1 day, while 48 hours make 2.
int TimeManagement::days() const {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::hours>(bonusTimeDifference).count() / 24);
}

}  // namespace game
