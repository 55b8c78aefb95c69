#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

// A remote-configuration value as set in the defaults or served by the provider.
using RemoteValue = std::variant<bool, int64_t, double, std::string>;
using RemoteValueMap = std::map<std::string, RemoteValue>;

// Where a read value came from.
enum class ValueSource { Static, Default, Remote };

// The provider's value object for one key: typed reads convert the way the provider does (a
// text "true" reads as true, a number as its whole part, a missing key as false / 0 / "").
class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(RemoteValue value, ValueSource source)
      : value_(std::move(value)), source_(source) {}

  bool BooleanValue() const;
  int64_t LongValue() const;
  double DoubleValue() const;
  std::string StringValue() const;
  ValueSource Source() const { return source_; }

 private:
  RemoteValue value_ = std::string();
  ValueSource source_ = ValueSource::Static;
};

}  // namespace platform
