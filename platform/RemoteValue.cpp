/*
 * Converts a remote value, held as a bool, 64-bit integer, double or text, to the type the caller
 * asks for. Each accessor visits the variant with one overload per held type. Text that does not
 * parse as a number gives 0 rather than an error.
 */
#include "platform/RemoteValue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace platform {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

int64_t clampToLong(double d) {
  if (!std::isfinite(d)) return 0;
  // Casting a double beyond the range of int64_t is undefined. The limit 9.2e18 lies just under
  // 2^63, about 9.223e18, so values between the two also become the maximum.
  if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

double parseDouble(const std::string& s) {
  char* end = nullptr;
  const double d = std::strtod(s.c_str(), &end);
  // The whole text must be consumed: "1.5" gives 1.5, but "1.5x" and "inf" give 0.
  return (end != s.c_str() && *end == '\0' && std::isfinite(d)) ? d : 0.0;
}

}  // namespace

bool RemoteConfigValue::BooleanValue() const {
  struct {
    bool operator()(bool b) const { return b; }
    bool operator()(int64_t i) const { return i != 0; }
    bool operator()(double d) const { return d != 0; }
    bool operator()(const std::string& s) const {
      const std::string l = lower(s);
      // Text is matched by word, not by number: "YES" and "1" are true, while "2" is false
      // although the integer 2 is true.
      return l == "true" || l == "1" || l == "yes" || l == "on" || l == "t" || l == "y";
    }
  } visitor;
  return std::visit(visitor, value_);
}

int64_t RemoteConfigValue::LongValue() const {
  struct {
    int64_t operator()(bool b) const { return b ? 1 : 0; }
    int64_t operator()(int64_t i) const { return i; }
    int64_t operator()(double d) const { return clampToLong(d); }
    int64_t operator()(const std::string& s) const {
      int64_t v = 0;
      const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
      // Trying the integer first keeps digits that a double would round, as in 9007199254740993.
      // For "12.7" the integer parse stops at the point, so it goes through parseDouble and is
      // truncated to 12.
      if (ec == std::errc() && ptr == s.data() + s.size()) return v;
      return clampToLong(parseDouble(s));
    }
  } visitor;
  return std::visit(visitor, value_);
}

double RemoteConfigValue::DoubleValue() const {
  struct {
    double operator()(bool b) const { return b ? 1 : 0; }
    double operator()(int64_t i) const { return static_cast<double>(i); }
    double operator()(double d) const { return d; }
    double operator()(const std::string& s) const { return parseDouble(s); }
  } visitor;
  return std::visit(visitor, value_);
}

std::string RemoteConfigValue::StringValue() const {
  struct {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      std::ostringstream out;
      out << d;
      return out.str();
    }
    std::string operator()(const std::string& s) const { return s; }
  } visitor;
  return std::visit(visitor, value_);
}

}  // namespace platform
