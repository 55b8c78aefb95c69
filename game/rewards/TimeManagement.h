#pragma once

#include <chrono>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/WallClock.h"

namespace game {

// The keeper of the time since the last daily-bonus claim: it measures once when it is created
// (once a run: the first one stays across scene loads) and again after every claim, so a day
// passing while the app stays open is noticed at the next start.
class TimeManagement : public engine::Component {
 public:
  static engine::Handle<TimeManagement> instance;

  bool isNotFirstTime = false;  // a claim time is stored
  float timespent = 0;          // the running time, less a second, at that measurement
  engine::WallClock::TimePoint currentDate{};  // local time of the last measurement
  // Since the last claim; never negative, even with the clock set back before it.
  std::chrono::system_clock::duration bonusTimeDifference{};

  void wake() override;
  void GetTheTimeDifference();
  // Whole days of bonusTimeDifference.
  int days() const;
};

}  // namespace game
