#include "platform/AdUnitBehaviour.h"

#include "platform/JsonReader.h"

namespace platform {

namespace {

constexpr double kMaxSeconds = 3600;

AdUnitBehaviour readBehaviour(const JsonReader& in, AdUnitBehaviour b) {
  in.onlyMembers({"fill", "error", "loadSeconds", "ready", "failToShow", "showSeconds", "reward"});
  if (in.has("fill")) b.fill = in.member("fill").asBool();
  if (in.has("error")) b.error = in.member("error").asString();
  if (in.has("loadSeconds")) b.loadSeconds = in.member("loadSeconds").asNumber(0, kMaxSeconds);
  if (in.has("ready")) b.ready = in.member("ready").asBool();
  if (in.has("failToShow")) b.failToShow = in.member("failToShow").asBool();
  if (in.has("showSeconds")) b.showSeconds = in.member("showSeconds").asNumber(0, kMaxSeconds);
  if (in.has("reward")) {
    const JsonReader r = in.member("reward");
    const std::string v = r.asString();
    if (v == "earned")
      b.reward = RewardOutcome::Earned;
    else if (v == "closed-early")
      b.reward = RewardOutcome::ClosedEarly;
    else if (v == "late")
      b.reward = RewardOutcome::Late;
    else
      r.fail("must be \"earned\", \"closed-early\" or \"late\"");
  }
  return b;
}

AdNetworkConfig readConfig(const nlohmann::json& doc, const std::string& fileName) {
  const JsonReader root(doc, fileName);
  root.onlyMembers({"initSeconds", "default", "units"});
  AdNetworkConfig config;
  if (root.has("initSeconds"))
    config.initSeconds = root.member("initSeconds").asNumber(0, kMaxSeconds);
  if (root.has("default")) config.defaults = readBehaviour(root.member("default"), config.defaults);
  if (root.has("units")) {
    const JsonReader units = root.member("units");
    units.expectObject();
    for (const auto& [id, unused] : units.value().items())
      config.units[id] = readBehaviour(units.member(id), config.defaults);
  }
  return config;
}

}  // namespace

const AdUnitBehaviour& AdNetworkConfig::behaviourOf(const std::string& adUnitId) const {
  auto it = units.find(adUnitId);
  return it != units.end() ? it->second : defaults;
}

AdNetworkConfig AdNetworkConfig::load(const std::filesystem::path& file) {
  return readConfig(JsonReader::parseFile(file), file.string());
}

AdNetworkConfig AdNetworkConfig::parse(const std::string& text, const std::string& fileName) {
  return readConfig(JsonReader::parse(text, fileName), fileName);
}

}  // namespace platform
