/*
 * Packs a local time and its kind flag into one signed decimal number and unpacks it again,
 * refusing text whose kind bits differ.
 */
#include "game/rewards/LocalTime.h"

#include <charconv>
#include <cstdint>

namespace game {
namespace {
constexpr uint64_t kLocalFlag = uint64_t{1} << 63;
// The tick part holds 62 bits; the two above it are the kind of the date-time.
constexpr uint64_t kTickMask = (uint64_t{1} << 62) - 1;
}  // namespace

std::string storedLocalTime(engine::WallClock::TimePoint local) {
  const auto ticks = static_cast<uint64_t>(engine::WallClock::toTicks(local));
  // The flag becomes the sign bit: tick 1 is stored as -9223372036854775807.
  return std::to_string(static_cast<int64_t>((ticks & kTickMask) | kLocalFlag));
}

std::optional<engine::WallClock::TimePoint> readStoredLocalTime(const std::string& text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Empty text, a number beyond 64 bits and trailing characters such as a space all end here.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  const auto bits = static_cast<uint64_t>(value);
  // Both kind bits are compared: bit 63 must be set and bit 62 clear, so zero and positive numbers
  // are refused.
  if ((bits & ~kTickMask) != kLocalFlag) return std::nullopt;
  return engine::WallClock::fromTicks(static_cast<int64_t>(bits & kTickMask));
}

}  // namespace game
