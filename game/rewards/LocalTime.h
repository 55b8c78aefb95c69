#pragma once

#include <optional>
#include <string>

#include "engine/core/WallClock.h"

namespace game {

// A moment on the device's local clock as stored: the decimal text of a signed 64-bit number, the
// 100 ns ticks since 0001-01-01 of the local wall time with the top bit set as the local-time flag
// (so the number is negative).
std::string storedLocalTime(engine::WallClock::TimePoint local);
// Reads that form back; none for any other text (a damaged or foreign value).
std::optional<engine::WallClock::TimePoint> readStoredLocalTime(const std::string& text);

}  // namespace game
