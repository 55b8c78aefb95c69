/*
 * Stamps each record with the time and appends it, opening the file anew for every line.
 */
#include "platform/EventLog.h"

#include <fstream>
#include <utility>

#include "engine/core/Engine.h"

namespace platform {

EventLog::EventLog(engine::Engine& engine, std::filesystem::path file)
    : engine_(&engine), file_(std::move(file)) {}

void EventLog::append(nlohmann::json line) {
  if (file_.empty()) return;
  line["time"] = engine::WallClock::formatUtc(engine_->wallClock().utcNow());
  std::ofstream out(file_, std::ios::app | std::ios::binary);
  // Invalid UTF-8 is replaced, as dump would otherwise throw; no indentation keeps the record on
  // one line.
  out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  if (!out) engine_->log().error("Cannot append to " + file_.string());
}

}  // namespace platform
