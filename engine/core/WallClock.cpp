/*
 * Tells the time from one of three sources, tried in order: a fixed moment, a followed seconds
 * counter, then the system clock. follow(), advance() and set() change which source answers or
 * where it starts, and utcNow() is the one place that reads them. The static functions convert
 * time points to and from calendar fields, text and ticks without touching that state.
 */
#include "engine/core/WallClock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
using namespace std::chrono;
// Ticks from 0001-01-01 to 1970-01-01.
constexpr int64_t kEpochTicks = 621355968000000000LL;
}  // namespace

WallClock::TimePoint WallClock::utcNow() const {
  if (fixed_) return *fixed_;
  if (follow_)
    return followFrom_ +
           duration_cast<system_clock::duration>(duration<double>(follow_() - followStart_));
  return system_clock::now();
}

void WallClock::follow(std::function<double()> seconds) {
  // The time shown is read before follow_ is replaced, so it still comes from the previous source
  // and the new one carries on from it without a jump.
  followFrom_ = utcNow();
  followStart_ = seconds();
  follow_ = std::move(seconds);
}

seconds WallClock::utcOffset() const {
  if (offset_) return *offset_;
  // The offset is the one in force at the moment shown, not at the system's present, so daylight
  // saving follows a fixed or simulated time.
  const std::time_t now = system_clock::to_time_t(utcNow());
  std::tm local{};
  localtime_r(&now, &local);
  return seconds(local.tm_gmtoff);
}

void WallClock::advance(system_clock::duration d) {
  // A following clock has only its base shifted and keeps running. Otherwise the result becomes a
  // fixed moment, so advancing a system clock also stops it.
  if (follow_ && !fixed_) {
    followFrom_ += d;
    return;
  }
  fixed_ = utcNow() + d;
}

void WallClock::set(TimePoint utc) {
  if (fixed_ || !follow_) {
    fixed_ = utc;
    return;
  }
  followFrom_ = utc;
  // The counter is sampled again so that seconds already elapsed are not added on top of the new
  // time.
  followStart_ = follow_();
}

std::string WallClock::formatUtc(TimePoint t) {
  const DateTime d = toCivil(t);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  return buf;
}

std::optional<WallClock::TimePoint> WallClock::parseUtc(std::string_view text) {
  DateTime d;
  char zone = 0;
  int used = 0;
  const std::string s(text);
  // %n stores the characters consumed and is not counted among the 7 conversions. The length test
  // turns down shortened fields: "2026-3-14T12:00:00Z" has 19 characters, not 20.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%n", &d.year, &d.month, &d.day, &d.hour,
                  &d.minute, &d.second, &zone, &used) != 7 ||
      zone != 'Z' || static_cast<size_t>(used) != s.size() || s.size() != 20)
    return std::nullopt;
  const year_month_day ymd{year{d.year}, month{static_cast<unsigned>(d.month)},
                           day{static_cast<unsigned>(d.day)}};
  // A time point counts nanoseconds in 64 bits: whole years from 1678 to 2261 fit.
  constexpr int kFirstYear = 1678, kLastYear = 2261;
  if (!ymd.ok() || d.year < kFirstYear || d.year > kLastYear || d.hour > 23 || d.minute > 59 ||
      d.second > 59)
    return std::nullopt;
  return fromCivil(d);
}

DateTime WallClock::toCivil(TimePoint t) {
  // Rounding down rather than towards zero keeps times before 1970 on the right day: one second
  // before the epoch gives 1969-12-31 23:59:59.
  const auto days = floor<std::chrono::days>(t);
  const year_month_day ymd{days};
  const hh_mm_ss hms{floor<seconds>(t - days)};
  return DateTime{static_cast<int>(ymd.year()),
                  static_cast<int>(unsigned(ymd.month())),
                  static_cast<int>(unsigned(ymd.day())),
                  static_cast<int>(hms.hours().count()),
                  static_cast<int>(hms.minutes().count()),
                  static_cast<int>(hms.seconds().count())};
}

WallClock::TimePoint WallClock::fromCivil(const DateTime& d) {
  const sys_days days{year{d.year} / month{static_cast<unsigned>(d.month)} /
                      day{static_cast<unsigned>(d.day)}};
  return TimePoint(days) + hours(d.hour) + minutes(d.minute) + seconds(d.second);
}

int64_t WallClock::toTicks(TimePoint t) {
  // One second after the epoch is 1,000,000,000 ns, so 10,000,000 ticks above kEpochTicks.
  return duration_cast<nanoseconds>(t.time_since_epoch()).count() / 100 + kEpochTicks;
}

WallClock::TimePoint WallClock::fromTicks(int64_t ticks) {
  return TimePoint(duration_cast<system_clock::duration>(nanoseconds((ticks - kEpochTicks) * 100)));
}

}  // namespace engine
