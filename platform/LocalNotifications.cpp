#include "platform/LocalNotifications.h"

#include <fstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/ContentNode.h"
#include "engine/core/Engine.h"

namespace platform {

namespace {

constexpr int kMostSeconds = 10 * 365 * 24 * 3600;  // ten years

std::optional<engine::WallClock::TimePoint> parseLocal(const std::string& text) {
  if (!text.empty() && text.back() == 'Z') return std::nullopt;
  return engine::WallClock::parseUtc(text + "Z");
}

}  // namespace

LocalNotifications::LocalNotifications(engine::Engine& engine, std::filesystem::path file)
    : engine_(&engine), file_(std::move(file)) {}

std::string LocalNotifications::formatLocal(engine::WallClock::TimePoint local) {
  std::string text = engine::WallClock::formatUtc(local);
  text.pop_back();  // the 'Z': a local time names no zone
  return text;
}

LocalNotifications::Kept LocalNotifications::read(const std::filesystem::path& file) {
  Kept kept;
  std::error_code ec;
  if (file.empty() || !std::filesystem::exists(file, ec)) return kept;
  try {
    const auto root = engine::ContentNode::load(file);
    for (const auto& n : root.items("channels")) {
      NotificationChannel c;
      c.id = n.text("id");
      c.name = n.text("name");
      c.description = n.text("description");
      c.importance = n.integer("importance", 0, 5);
      n.finish();
      kept.channels.push_back(std::move(c));
    }
    for (const auto& n : root.items("pending")) {
      PendingNotification p;
      p.id = n.integer("id", INT32_MIN, INT32_MAX);
      p.channel = n.text("channel");
      p.notification.title = n.text("title");
      p.notification.text = n.text("text");
      const auto first = parseLocal(n.text("firstTime"));
      if (!first) n.field("firstTime").fail("not a local time like 2026-03-14T13:00:00");
      p.notification.fireTime = *first;
      p.notification.repeatInterval =
          std::chrono::seconds(n.integer("repeatSeconds", 0, kMostSeconds));
      n.finish();
      const int id = p.id;
      if (!kept.pending.emplace(id, std::move(p)).second)
        n.field("id").fail("a second notification " + std::to_string(id));
    }
    root.finish();
  } catch (const engine::ContentError& e) {
    throw NotificationError(e.what());
  }
  return kept;
}

void LocalNotifications::load() const {
  if (loaded_) return;
  Kept kept = read(file_);
  channels_ = std::move(kept.channels);
  pending_ = std::move(kept.pending);
  loaded_ = true;
}

void LocalNotifications::save() const {
  if (file_.empty()) return;
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& c : channels_)
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", c.importance}});
  nlohmann::json pending = nlohmann::json::array();
  for (const auto& [id, p] : pending_)
    pending.push_back({{"id", id},
                       {"channel", p.channel},
                       {"title", p.notification.title},
                       {"text", p.notification.text},
                       {"firstTime", formatLocal(p.notification.fireTime)},
                       {"repeatSeconds", p.notification.repeatInterval.count()}});
  const nlohmann::json root{{"channels", channels}, {"pending", pending}};
  // Written beside it and moved over it, so a reader never sees half a file.
  auto temporary = file_;
  temporary += ".new";
  {
    std::ofstream out(temporary, std::ios::trunc | std::ios::binary);
    out << root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!out) throw NotificationError("cannot write " + temporary.string());
  }
  std::error_code ec;
  std::filesystem::rename(temporary, file_, ec);
  if (ec) throw NotificationError("cannot replace " + file_.string() + ": " + ec.message());
}

void LocalNotifications::check(const std::string& operation) const {
  const auto f = failures_.find(operation);
  if (f != failures_.end()) throw NotificationError(f->second);
  load();
}

void LocalNotifications::setFailure(const std::string& operation, std::string message) {
  if (message.empty())
    failures_.erase(operation);
  else
    failures_[operation] = std::move(message);
}

void LocalNotifications::record(const char* event, int id, const std::string& outcome) const {
  if (!log_) return;
  nlohmann::json line{{"event", event}, {"outcome", outcome}};
  if (id != 0) line["id"] = id;
  log_->append(std::move(line));
}

void LocalNotifications::registerChannel(const NotificationChannel& channel) {
  try {
    load();
  } catch (const NotificationError& e) {
    // The file stays as it is for a person to look at; the calls that need it will say so.
    engine_->log().warning(std::string("Notifications: ") + e.what());
    record("register-channel", 0, e.what());
    return;
  }
  bool known = false;
  for (auto& c : channels_)
    if (c.id == channel.id) {
      c = channel;
      known = true;
    }
  if (!known) channels_.push_back(channel);
  record("register-channel", 0, "ok");
}

NotificationStatus LocalNotifications::status(int id) {
  try {
    check("status");
  } catch (const NotificationError& e) {
    record("status", id, e.what());
    throw;
  }
  const NotificationStatus s =
      pending_.contains(id) ? NotificationStatus::Scheduled : NotificationStatus::Unknown;
  record("status", id, s == NotificationStatus::Scheduled ? "scheduled" : "unknown");
  return s;
}

void LocalNotifications::cancel(int id) {
  try {
    check("cancel");
    const auto before = pending_;
    if (pending_.erase(id) > 0) {
      try {
        save();
      } catch (const NotificationError&) {
        pending_ = before;  // still on file, so still pending
        throw;
      }
    }
  } catch (const NotificationError& e) {
    record("cancel", id, e.what());
    throw;
  }
  record("cancel", id, "ok");
}

void LocalNotifications::send(const Notification& notification, int id,
                              const std::string& channel) {
  try {
    check("send");
    bool known = false;
    for (const auto& c : channels_)
      known = known || c.id == channel;
    if (!known) throw NotificationError("no channel '" + channel + "' is registered");
    if (notification.repeatInterval.count() < 0)
      throw NotificationError("a repeat interval cannot be negative");
    const auto before = pending_;
    pending_[id] = PendingNotification{id, channel, notification};
    try {
      save();
    } catch (const NotificationError&) {
      pending_ = before;  // not kept, so not pending
      throw;
    }
  } catch (const NotificationError& e) {
    record("send", id, e.what());
    throw;
  }
  record("send", id, "ok");
}

std::vector<PendingNotification> LocalNotifications::pending() const {
  std::vector<PendingNotification> out;
  try {
    load();
  } catch (const NotificationError&) {
    return out;  // an unreadable file holds nothing this service can name
  }
  for (const auto& [id, p] : pending_)
    out.push_back(p);
  return out;
}

}  // namespace platform
