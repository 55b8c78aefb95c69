#pragma once

#include <chrono>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// The lock overlay of a button that opens at a stored wall-clock deadline, with a live
// hours:minutes:seconds countdown. It runs by itself whenever its object becomes active; the
// deadline is stored, so the wait goes on across scene loads and restarts.
class TimedUnlock : public engine::Component {
 public:
  std::chrono::system_clock::duration timeSpan{};  // deadline - now
  engine::WallClock::TimePoint dateTime{};         // the deadline, local wall time
  std::string timePrefString = "TIMED_UNLOCK_";
  std::string unlockPrefString = "UNLOCK_STATUS_";
  int minutesToUnlock = 10;
  engine::Handle<engine::Text> timerTextComponent;
  std::string unlockText;
  engine::Handle<engine::Button> normalButton;
  bool rewarded = false;
  // What a rewarded lock hides when it ends (the menu's cooldown overlay).
  engine::ObjectHandle rewardedOverlay;

  void onEnable() override;
  void EndTimer();

  // "unlockText\nHH:MM:SS" for a remaining span: whole seconds still to wait after the one under
  // way, the hours within the day.
  static std::string countdownText(const std::string& line,
                                   std::chrono::system_clock::duration span);

 private:
  engine::Sequence countdown();
  engine::WallClock::TimePoint localNow() const;
};

}  // namespace game
