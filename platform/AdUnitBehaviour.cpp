/*
 * Builds the ad network configuration from JSON, given as a file or as text, through one shared
 * reader. Values are layered by copying: the built-in behaviour seeds the default one, which in
 * turn seeds each unit's.
 */
#include "platform/AdUnitBehaviour.h"

#include "engine/content/ContentNode.h"

namespace platform {

namespace {

constexpr float kMaxSeconds = 3600;

// `b` comes in by value holding the fallbacks, so the caller's defaults stay unchanged while
// members are replaced here.
AdUnitBehaviour readBehaviour(const engine::ContentNode& in, AdUnitBehaviour b) {
  b.fill = in.flag("fill", b.fill);
  b.error = in.text("error", b.error);
  b.loadSeconds = in.number("loadSeconds", 0, kMaxSeconds, static_cast<float>(b.loadSeconds));
  b.ready = in.flag("ready", b.ready);
  b.failToShow = in.flag("failToShow", b.failToShow);
  b.showSeconds = in.number("showSeconds", 0, kMaxSeconds, static_cast<float>(b.showSeconds));
  // Without a "reward" member the inherited outcome stays.
  if (in.has("reward")) {
    const std::string v = in.text("reward");
    if (v == "earned") {
      b.reward = RewardOutcome::Earned;
    } else if (v == "closed-early") {
      b.reward = RewardOutcome::ClosedEarly;
    } else if (v == "late") {
      b.reward = RewardOutcome::Late;
    } else {
      in.field("reward").fail("should be \"earned\", \"closed-early\" or \"late\"");
    }
  }
  in.finish();
  return b;
}

AdNetworkConfig readConfig(const engine::ContentNode& root) {
  if (!root.isObject()) root.fail("should be an object");
  AdNetworkConfig config;
  config.initSeconds =
      root.number("initSeconds", 0, kMaxSeconds, static_cast<float>(config.initSeconds));
  // Must run before the units are read, since they start from these defaults: with a default
  // loadSeconds of 2, a unit that sets only "fill" also gets 2.
  if (auto d = root.childIfPresent("default")) config.defaults = readBehaviour(*d, config.defaults);
  if (auto units = root.childIfPresent("units"))
    for (const std::string& id : units->keys())
      config.units[id] = readBehaviour(units->child(id), config.defaults);
  root.finish();
  return config;
}

}  // namespace

// The reference points into this configuration, so it must not outlive it.
const AdUnitBehaviour& AdNetworkConfig::behaviourOf(const std::string& adUnitId) const {
  auto it = units.find(adUnitId);
  return it != units.end() ? it->second : defaults;
}

AdNetworkConfig AdNetworkConfig::load(const std::filesystem::path& file) {
  return readConfig(engine::ContentNode::load(file));
}

AdNetworkConfig AdNetworkConfig::parse(const std::string& text, const std::string& fileName) {
  return readConfig(engine::ContentNode::parse(text, fileName));
}

}  // namespace platform
