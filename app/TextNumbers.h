#pragma once

#include <charconv>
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

// A number as scripts print it: the shortest plain form (0.5, 12, -3.25).
inline std::string formatNumber(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace app
