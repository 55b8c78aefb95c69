#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// Calendar date and time of day.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The device's clock: UTC now and the local offset. Follows the system clock unless a test sets
// a fixed moment, which then moves only when advanced.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint utcNow() const;
  // The current local time, as a time point whose calendar fields read as local wall time.
  TimePoint localNow() const { return utcNow() + utcOffset(); }
  std::chrono::seconds utcOffset() const;

  void setFixed(TimePoint utc) { fixed_ = utc; }
  void setFixed(const DateTime& utc) { fixed_ = fromCivil(utc); }
  void advance(std::chrono::system_clock::duration d);
  void setUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
  void useSystem() {
    fixed_.reset();
    offset_.reset();
  }

  static DateTime toCivil(TimePoint t);
  static TimePoint fromCivil(const DateTime& d);
  // 100-nanosecond ticks since 0001-01-01 00:00.
  static int64_t toTicks(TimePoint t);
  static TimePoint fromTicks(int64_t ticks);

 private:
  std::optional<TimePoint> fixed_;
  std::optional<std::chrono::seconds> offset_;
};

}  // namespace engine
