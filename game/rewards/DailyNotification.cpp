/*
 * Keeps one repeating reminder scheduled under NotificationID. The first start() of a run
 * registers the channel, cancels a reminder that is still scheduled, then lets ScheduleCustom()
 * build and send a new one. The static isOnceDone is shared by all instances and makes later
 * starts return at once.
 */
#include "game/rewards/DailyNotification.h"

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "platform/Platform.h"

namespace game {

bool DailyNotification::isOnceDone = false;

namespace {
const engine::StaticReset reset([] { DailyNotification::isOnceDone = false; });
}  // namespace

void DailyNotification::start() {
  if (isOnceDone) return;
  platform::Notifications& service = platform::notifications(engine());
  service.registerChannel({.id = channelID,
                           .name = channelName,
                           .description = "Generic notifications",
                           .importance = 3});
  // A failure while asking for the status or cancelling is only logged, so the new reminder is
  // still attempted.
  try {
    if (service.status(NotificationID) == platform::NotificationStatus::Scheduled) {
      service.cancel(NotificationID);
      engine().log().info("Notification: Daily Notification Canceled.");
    }
  } catch (const platform::NotificationError& e) {
    engine().log().info(std::string("Notification: Exception in Scheduling...") + e.what());
  }
  ScheduleCustom();
  // Set whatever ScheduleCustom() achieved, so a later start in this run does not try again.
  isOnceDone = true;
}

void DailyNotification::ScheduleCustom() {
  // A reminder due now and every moment after would never stop.
  if (Hours <= 0) {
    engine().log().warning("Notification: Hours is " + std::to_string(Hours) +
                           "; a reminder needs at least 1, so none is scheduled.");
    return;
  }
  // One value serves as both delay and interval: with Hours at 24 and a start at 09:00, the first
  // reminder is due at 09:00 the next day and repeats every 24 hours.
  const std::chrono::hours every(Hours);
  platform::Notification reminder{.title = title,
                                  .text = MessageText,
                                  .fireTime = engine().wallClock().localNow() + every,
                                  .repeatInterval = every};
  try {
    platform::notifications(engine()).send(reminder, NotificationID, channelID);
    engine().log().info("Notification: Scheduled Success.");
  } catch (const platform::NotificationError& e) {
    engine().log().info(std::string("Notification: Exception in Creating...") + e.what());
  }
}

}  // namespace game
