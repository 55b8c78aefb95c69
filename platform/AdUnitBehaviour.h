#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace platform {

// What the viewer of a full-screen ad does.
enum class RewardOutcome {
  Earned,       // watches to the end: the reward arrives, then the ad closes
  ClosedEarly,  // closes before the end: no reward
  Late,         // watches to the end, but the reward is reported a frame after the close
};

// How the local ad network answers for one ad unit id.
struct AdUnitBehaviour {
  bool fill = true;                // loads succeed
  std::string error = "No fill.";  // message of a failed load
  double loadSeconds = 0.2;        // real seconds until a load answers
  bool ready = true;               // a loaded full-screen ad says it can be shown
  bool failToShow = false;         // showing fails with an error
  double showSeconds = 5;          // the viewer keeps a full-screen ad open this long
  RewardOutcome reward = RewardOutcome::Earned;
};

// The local network's whole configuration, as read from "adnetwork.json" in the data directory:
//   { "initSeconds": 0.5, "default": {...}, "units": { "<ad unit id>": {...} } }
// where every behaviour member is optional and falls back to "default", then to the built-in one.
struct AdNetworkConfig {
  double initSeconds = 0.5;
  AdUnitBehaviour defaults;
  std::map<std::string, AdUnitBehaviour> units;

  const AdUnitBehaviour& behaviourOf(const std::string& adUnitId) const;

  static constexpr const char* kFileName = "adnetwork.json";
  // Throws engine::ContentError naming the file, the place and the problem.
  static AdNetworkConfig load(const std::filesystem::path& file);
  static AdNetworkConfig parse(const std::string& text, const std::string& fileName);
};

}  // namespace platform
