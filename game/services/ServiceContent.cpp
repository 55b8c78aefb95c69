#include "game/services/ServiceContent.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>

#include "game/services/CSUtility.h"
#include "platform/JsonReader.h"
#include "platform/UrlOpener.h"

namespace game {

namespace {

using Member = std::variant<bool CSUtility::*, int32_t CSUtility::*, float CSUtility::*,
                            std::string CSUtility::*>;

struct Setting {
  const char* name;
  Member member;
  bool required;
};

// Every setting the content may give, by its field name.
const std::vector<Setting>& settings() {
  using U = CSUtility;
  static const std::vector<Setting> table = {
      {"sdkVersion", &U::sdkVersion, false},
      {"SplashSceneName", &U::SplashSceneName, true},
      {"MainMenuSceneName", &U::MainMenuSceneName, true},
      {"MainMenuSceneNumber", &U::MainMenuSceneNumber, false},
      {"GetValuesFromVantor", &U::GetValuesFromVantor, false},
      {"EnableLogs", &U::EnableLogs, false},
      {"UseTrippleIDs", &U::UseTrippleIDs, false},
      {"DoubleBannerAds", &U::DoubleBannerAds, false},
      {"EnableOpenAds", &U::EnableOpenAds, false},
      {"EnableCrossPromo", &U::EnableCrossPromo, false},
      {"EnableCrossPromoIcon", &U::EnableCrossPromoIcon, false},
      {"CrossPromoCount", &U::CrossPromoCount, false},
      {"EnableBannerOnInit", &U::EnableBannerOnInit, false},
      {"EnableRewardedInterestitial", &U::EnableRewardedInterestitial, false},
      {"OpenAdIDHigh", &U::OpenAdIDHigh, true},
      {"OpenAdIDMed", &U::OpenAdIDMed, true},
      {"OpenAdIDLow", &U::OpenAdIDLow, true},
      {"SimpleBannerIdHigh", &U::SimpleBannerIdHigh, true},
      {"SimpleBannerIdMed", &U::SimpleBannerIdMed, true},
      {"SimpleBannerIdLow", &U::SimpleBannerIdLow, true},
      {"BigBannerIdHigh", &U::BigBannerIdHigh, true},
      {"BigBannerIdMed", &U::BigBannerIdMed, true},
      {"BigBannerIdLow", &U::BigBannerIdLow, true},
      {"InterestitialIdHigh", &U::InterestitialIdHigh, true},
      {"InterestitialIdMed", &U::InterestitialIdMed, true},
      {"InterestitialIdLow", &U::InterestitialIdLow, true},
      {"RewardedVideoIdHigh", &U::RewardedVideoIdHigh, true},
      {"RewardedVideoIdMed", &U::RewardedVideoIdMed, true},
      {"RewardedVideoIdLow", &U::RewardedVideoIdLow, true},
      {"RewardedInterestitialIdHigh", &U::RewardedInterestitialIdHigh, true},
      {"RewardedInterestitialIdMed", &U::RewardedInterestitialIdMed, true},
      {"RewardedInterestitialIdLow", &U::RewardedInterestitialIdLow, true},
      {"EnableQualityControl", &U::EnableQualityControl, false},
      {"SDK_CP_Data", &U::SDK_CP_Data, false},
      {"maxWaitToShowOpenAd", &U::maxWaitToShowOpenAd, false},
      {"adTimerInter", &U::adTimerInter, false},
      {"EnableInAppReview", &U::EnableInAppReview, false},
      {"enableVantorLogs", &U::enableVantorLogs, false},
      {"ShowMultipleOpenAds", &U::ShowMultipleOpenAds, false},
  };
  return table;
}

ServiceContent::Value readValue(const platform::JsonReader& in, const Member& member) {
  constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
  switch (member.index()) {
    case 0:
      return in.asBool();
    case 1:
      return static_cast<int32_t>(in.asInt(-kIntMax - 1, kIntMax));
    case 2:
      return static_cast<float>(in.asNumber(0, 3600));
    default:
      return in.asString();
  }
}

std::string readLink(const platform::JsonReader& section, const char* key) {
  const platform::JsonReader in = section.member(key);
  std::string link = in.asString();
  if (!platform::UrlOpener::isWebAddress(link)) in.fail("must be an http or https address");
  return link;
}

ServiceContent read(const nlohmann::json& doc, const std::string& fileName) {
  const platform::JsonReader root(doc, fileName);
  root.onlyMembers({"CSUtility", "CSNativeAds", "ConsentScript"});
  ServiceContent content;

  const platform::JsonReader utility = root.member("CSUtility");
  utility.expectObject();
  for (const auto& item : utility.value().items()) {
    const std::string& key = item.key();
    const auto& table = settings();
    auto it =
        std::find_if(table.begin(), table.end(), [&](const Setting& s) { return key == s.name; });
    if (it == table.end()) utility.member(key).fail("unknown member");
  }
  for (const Setting& s : settings()) {
    if (!utility.has(s.name)) {
      if (s.required) utility.member(s.name);  // fails as missing
      continue;
    }
    content.utility.emplace_back(s.name, readValue(utility.member(s.name), s.member));
  }

  const platform::JsonReader native = root.member("CSNativeAds");
  native.onlyMembers({"ZelmarNativeAdID"});
  content.nativeAdId = native.member("ZelmarNativeAdID").asString();

  const platform::JsonReader consent = root.member("ConsentScript");
  consent.onlyMembers({"TermConditionsLink", "PrivacyPolicyLink"});
  content.termsLink = readLink(consent, "TermConditionsLink");
  content.privacyPolicyLink = readLink(consent, "PrivacyPolicyLink");
  return content;
}

}  // namespace

ServiceContent ServiceContent::load(const std::filesystem::path& file) {
  return read(platform::JsonReader::parseFile(file), file.string());
}

ServiceContent ServiceContent::parse(const std::string& text, const std::string& fileName) {
  return read(platform::JsonReader::parse(text, fileName), fileName);
}

std::string ServiceContent::textOf(const std::string& name) const {
  for (const auto& [key, value] : utility)
    if (key == name)
      if (const auto* text = std::get_if<std::string>(&value)) return *text;
  return {};
}

void ServiceContent::applyTo(CSUtility& target) const {
  for (const auto& entry : this->utility) {
    const std::string& name = entry.first;
    const Value& value = entry.second;
    const auto& table = settings();
    auto it =
        std::find_if(table.begin(), table.end(), [&](const Setting& s) { return name == s.name; });
    if (it == table.end()) continue;
    std::visit(
        [&](auto member) {
          using Field = std::remove_reference_t<decltype(target.*member)>;
          target.*member = std::get<Field>(value);
        },
        it->member);
  }
}

}  // namespace game
