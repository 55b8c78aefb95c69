#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventLog.h"
#include "platform/Notifications.h"

namespace engine {
class Engine;
}

namespace platform {

// Local notifications as this machine keeps them: nothing reaches the desktop; the channels and
// the pending notifications live in a JSON file of the data directory that a person can read,
// rewritten whole after every change, and survive restarts. A file it cannot read is left as it
// is: every call that needs it fails with the file's problem until it is mended or removed.
class LocalNotifications : public Notifications {
 public:
  static constexpr const char* kFileName = "notifications.json";
  static constexpr const char* kEventsFile = "notification-events.jsonl";

  // With an empty `file` everything stays in memory.
  explicit LocalNotifications(engine::Engine& engine, std::filesystem::path file = {});

  void registerChannel(const NotificationChannel& channel) override;
  NotificationStatus status(int id) override;
  void cancel(int id) override;
  void send(const Notification& notification, int id, const std::string& channel) override;
  std::vector<PendingNotification> pending() const override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Makes every later call of `operation` ("status", "cancel" or "send") fail with `message`;
  // an empty message lets it succeed again.
  void setFailure(const std::string& operation, std::string message);
  // Writes every call with its outcome as a JSON line of `log`.
  void recordTo(std::shared_ptr<EventLog> log) { log_ = std::move(log); }

  // A local wall time as the file writes it: "2026-03-14T13:00:00" (no zone).
  static std::string formatLocal(engine::WallClock::TimePoint local);

  // What the file holds.
  struct Kept {
    std::vector<NotificationChannel> channels;
    std::map<int, PendingNotification> pending;
  };
  // Reads the file (nothing when it does not exist); throws NotificationError naming the file,
  // the place and the problem.
  static Kept read(const std::filesystem::path& file);

 private:
  void load() const;  // throws NotificationError when the file cannot be read
  void save() const;
  void check(const std::string& operation) const;
  void record(const char* event, int id, const std::string& outcome) const;

  engine::Engine* engine_;
  std::filesystem::path file_;
  std::shared_ptr<EventLog> log_;
  std::map<std::string, std::string> failures_;
  mutable bool loaded_ = false;
  mutable std::vector<NotificationChannel> channels_;
  mutable std::map<int, PendingNotification> pending_;
};

}  // namespace platform
