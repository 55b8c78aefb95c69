#pragma once

#include <string>

#include "engine/core/Component.h"

namespace game {

// The daily reminder: once a run, when its scene starts, any reminder still pending from an
// earlier run is cancelled and one repeating notification is scheduled `Hours` from now, so
// there is never more than one.
class DailyNotification : public engine::Component {
 public:
  std::string channelID = "DailyNotification";
  std::string channelName = "DailyNotificationCH";
  int NotificationID = 1234;
  int Hours = 0;  // the first reminder's delay and the repeat interval
  std::string MessageText;
  std::string title;  // the app's display name

  // Set once the reminder was scheduled in this run.
  static bool isOnceDone;

  void start() override;
  void ScheduleCustom();
};

}  // namespace game
