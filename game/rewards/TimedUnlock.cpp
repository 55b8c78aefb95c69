/*
 * Holds a button locked until a stored local deadline and shows the time left. onEnable() ends the
 * lock at once if it was already served; otherwise it takes up the stored deadline, or stores a
 * new one, and starts countdown(). That sequence refreshes the text each second and finishes
 * through EndTimer(), which opens the button and hides the overlay.
 */
#include "game/rewards/TimedUnlock.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/rewards/LocalTime.h"
#include "game/shared/SceneHelpers.h"
#include "game/state/GameData.h"
#include "game/state/ModeTable.h"

namespace game {

namespace {

// Every ended lock marks the timed mode open, whichever button it guards.
void markTimedModeOpen() {
  const ModeTable& table = modeTable();
  for (int m = 0; m < table.count(); ++m)
    if (table[m].unlock.kind == ModeUnlock::Kind::timed) GameData::SetUnlockChapter(m);
}

}  // namespace

std::string TimedUnlock::countdownText(const std::string& line,
                                       std::chrono::system_clock::duration span) {
  using namespace std::chrono;
  // The second under way is not left to wait: a fresh ten-minute lock reads 00:09:59.
  const auto whole = duration_cast<seconds>(span - system_clock::duration(1));
  // A span of zero or below shows 00:00:00, which stays up during the extra second countdown()
  // allows after the deadline.
  const long long total = std::max<long long>(whole.count(), 0);
  char time[32];
  // The hours wrap at a day: a 25-hour span leaves 89999 whole seconds and reads 00:59:59.
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60,
                total % 60);
  return line + "\n" + time;
}

engine::WallClock::TimePoint TimedUnlock::localNow() const {
  return engine().wallClock().localNow();
}

void TimedUnlock::onEnable() {
  engine::SettingsStore& store = engine::settings();
  if (store.getInt(unlockPrefString, 0) == 1) {
    EndTimer();
    return;
  }
  std::optional<engine::WallClock::TimePoint> deadline;
  if (store.hasKey(timePrefString)) {
    deadline = readStoredLocalTime(store.getString(timePrefString, ""));
    if (!deadline)
      engine().log().warning("TimedUnlock: the stored deadline '" + timePrefString +
                             "' is not a local time; starting the wait anew");
  }
  if (!deadline) {
    deadline = localNow() + std::chrono::minutes(minutesToUnlock);
    // Stored at once, so that the next activation resumes this wait instead of beginning another.
    store.setString(timePrefString, storedLocalTime(*deadline));
  }
  dateTime = *deadline;
  timeSpan = dateTime - localNow();
  startSequence(countdown());
}

engine::Sequence TimedUnlock::countdown() {
  if (normalButton) normalButton->interactable = false;
  for (;;) {
    // Over once the deadline has passed by a whole second.
    if (timeSpan <= -std::chrono::seconds(1)) {
      // Recorded before the overlay goes away, so the next onEnable() skips the wait.
      engine::settings().setInt(unlockPrefString, 1);
      EndTimer();
      co_return;
    }
    setText(timerTextComponent, countdownText(unlockText, timeSpan));
    co_await engine::waitRealSeconds(1);
    // Measured anew from the clock rather than reduced by one, so late wake-ups do not add up.
    timeSpan = dateTime - localNow();
  }
}

void TimedUnlock::EndTimer() {
  if (normalButton) normalButton->interactable = true;
  markTimedModeOpen();
  object().setActive(false);
  setText(timerTextComponent, "");
  if (rewarded) setActive(rewardedOverlay, false);
}

}  // namespace game
