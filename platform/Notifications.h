#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/WallClock.h"

namespace platform {

// A channel that notifications are posted on; the service decides how it presents them.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the service's default
};

// A local notification: shown at `fireTime` (a local wall time, as WallClock::localNow reads)
// and, with a `repeatInterval` above zero, again at every interval after it.
struct Notification {
  std::string title;
  std::string text;
  engine::WallClock::TimePoint fireTime{};
  std::chrono::seconds repeatInterval{0};
};

struct PendingNotification {
  int id = 0;
  std::string channel;
  Notification notification;
};

enum class NotificationStatus { Unknown, Scheduled };

// What the service answers when it cannot do what was asked; its text says why.
class NotificationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The device's local notifications. Every call but registerChannel and pending may throw
// NotificationError.
class Notifications {
 public:
  virtual ~Notifications() = default;
  virtual void registerChannel(const NotificationChannel& channel) = 0;
  virtual NotificationStatus status(int id) = 0;
  // Cancelling an id that is not pending does nothing.
  virtual void cancel(int id) = 0;
  // Replaces any pending notification of the same id. The channel must be registered.
  virtual void send(const Notification& notification, int id, const std::string& channel) = 0;
  // Every notification still to be shown, by id.
  virtual std::vector<PendingNotification> pending() const = 0;
};

}  // namespace platform
