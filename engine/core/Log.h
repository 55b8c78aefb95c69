#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The debug log sink: keeps the recent lines for tests and scripts, and may echo to stderr.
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

 private:
  std::deque<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace engine
