/*
 * Reads the reminder's settings from one content file, with bounds on the two numbers.
 */
#include "game/scenes/content/ReminderContent.h"

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"

namespace game {

namespace {
// 365 days of 24 hours, 8760 in all; a reminder's interval runs from 1 hour up to this.
constexpr int kMostHours = 24 * 365;
}  // namespace

ReminderContent loadReminder(const std::filesystem::path& file) {
  const auto root = engine::ContentNode::load(file);
  ReminderContent r;
  r.channelID = readName(root, "channelID");
  r.channelName = readName(root, "channelName");
  r.NotificationID = root.integer("NotificationID", 1, INT32_MAX);
  r.Hours = root.integer("Hours", 1, kMostHours);
  r.MessageText = readName(root, "MessageText");
  r.appName = readName(root, "appName");
  root.finish();
  return r;
}

}  // namespace game
