#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The seven anchor positions of a banner.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner size in density-independent pixels.
struct AdSize {
  enum class Kind { Standard, MediumRectangle, AnchoredAdaptive, Custom };
  int width = 320;
  int height = 50;
  Kind kind = Kind::Standard;

  static AdSize Banner() { return {320, 50, Kind::Standard}; }
  static AdSize MediumRectangle() { return {300, 250, Kind::MediumRectangle}; }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class Orientation { Portrait, Landscape };

enum class AppState { Background, Foreground };

// One ad request: extra key/value pairs sent with it (the "npa" switch, for one).
struct AdRequest {
  std::map<std::string, std::string> extras;
};

// How every request is treated, set once before requests are made.
struct RequestConfiguration {
  bool sameAppKeyEnabled = true;
};

struct AdError {
  int code = 0;
  std::string message;
};

// What an impression earned, reported with the paid event.
struct AdValue {
  std::string currencyCode;
  int64_t valueMicros = 0;
};

struct Reward {
  std::string type;
  double amount = 0;
};

const char* toString(AppState state);
// "top", "bottom", "top-left", "top-right", "bottom-left", "bottom-right", "center".
const char* toString(AdPosition position);
std::optional<AdPosition> adPositionFromString(std::string_view name);

}  // namespace platform
