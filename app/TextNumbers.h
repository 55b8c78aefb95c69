#pragma once

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

namespace app {

// Reads the whole text as a number of type T; false for empty, partial or out-of-range text.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

// Reads the whole text as a finite number from `low` to `high`; false for nan, inf and values
// outside.
template <class T>
bool parseNumberIn(const std::string& text, T low, T high, T& out) {
  T v{};
  if (!parseNumber(text, v) || !std::isfinite(static_cast<double>(v)) || v < low || v > high)
    return false;
  out = v;
  return true;
}

// A number as scripts print it: the shortest plain form (0.5, 12, -3.25).
inline std::string formatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace app
