#pragma once

#include <filesystem>
#include <string>

namespace game {

// content/reminder.json: the daily reminder notification.
struct ReminderContent {
  std::string channelID;
  std::string channelName;
  int NotificationID = 1234;
  int Hours = 24;
  std::string MessageText;
  std::string appName;  // the reminder's title
};

// Throws engine::ContentError (file, place, problem).
ReminderContent loadReminder(const std::filesystem::path& file);

}  // namespace game
