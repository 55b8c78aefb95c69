#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log sink: keeps the recent lines for tests and scripts, may echo to stderr (the lines
// from a level up: the player's terminal shows warnings and errors unless asked for more) and may
// hand every line to a copy (the log file).
class Log {
 public:
  static constexpr size_t kKeep = 20000;

  void info(std::string text) { write(LogLevel::Info, std::move(text)); }
  void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
  void error(std::string text) { write(LogLevel::Error, std::move(text)); }
  void write(LogLevel level, std::string text);

  const std::deque<LogLine>& lines() const { return lines_; }
  // Number of kept lines equal to `text`.
  size_t count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  // Whether some kept line has `fragment` inside it.
  bool mentions(std::string_view fragment) const;
  void clear() { lines_.clear(); }
  void setEcho(bool on) { echo_ = on; }
  // The least level echoed to stderr (Info: every line).
  void setEchoLevel(LogLevel from) { echoFrom_ = from; }
  // Receives every line as it is written, whatever the echo; empty to stop.
  void setCopy(std::function<void(const LogLine&)> copy) { copy_ = std::move(copy); }

 private:
  std::deque<LogLine> lines_;
  bool echo_ = false;
  LogLevel echoFrom_ = LogLevel::Info;
  std::function<void(const LogLine&)> copy_;
};

}  // namespace engine
