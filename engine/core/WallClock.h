#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Calendar date and time of day.
struct DateTime {
  int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The device's clock: UTC now and the local offset. Follows the system clock unless a test sets
// a fixed moment, which then moves only when advanced, or a run that simulates its time has it
// follow those seconds.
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
  // Shows `utc` now. A following clock moves on from there; any other stays fixed at it.
  void set(TimePoint utc);
  // From now on the clock moves as `seconds` does (the engine's simulated real time), starting
  // from the time it shows now, so ad gates and daily timers in a script run are reproducible.
  void follow(std::function<double()> seconds);
  void setUtcOffset(std::chrono::seconds offset) { offset_ = offset; }
  void useSystem() {
    fixed_.reset();
    offset_.reset();
    follow_ = nullptr;
  }

  // "2026-03-14T12:00:00Z" (whole seconds, UTC).
  static std::string formatUtc(TimePoint t);
  // Reads formatUtc's form; none for anything else (or a date that does not exist, or one
  // outside the years 1678 to 2261 that a time point holds).
  static std::optional<TimePoint> parseUtc(std::string_view text);

  static DateTime toCivil(TimePoint t);
  static TimePoint fromCivil(const DateTime& d);
  // 100-nanosecond ticks since 0001-01-01 00:00.
  static int64_t toTicks(TimePoint t);
  static TimePoint fromTicks(int64_t ticks);

 private:
  std::optional<TimePoint> fixed_;
  std::function<double()> follow_;
  TimePoint followFrom_;    // the time shown when following began, plus any advance since
  double followStart_ = 0;  // the followed seconds then
  std::optional<std::chrono::seconds> offset_;
};

}  // namespace engine
