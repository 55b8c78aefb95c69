/*
 * Reads the services JSON into a ServiceContent and later copies its CSUtility settings into the
 * live object. One table, settings(), ties each JSON name to a CSUtility member, and both
 * directions use it: read() takes the value type from the member, and applyTo() writes the value
 * back through it. The other sections go into plain fields, which applyTo() does not touch.
 */
#include "game/services/ServiceContent.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/content/ContentNode.h"
#include "game/services/CSUtility.h"
#include "platform/UrlOpener.h"

namespace game {

namespace {

using Member = std::variant<bool CSUtility::*, int32_t CSUtility::*, float CSUtility::*,
                            std::string CSUtility::*>;

// The member pointer's type also decides how the JSON value is read, so a row needs no separate
// type.
struct Setting {
  const char* name;
  Member member;
  bool required;
};

// Every setting the content may give, by its field name.
const std::vector<Setting>& settings() {
  using U = CSUtility;
  // Built on the first call and then shared. A new setting needs only a row here to be both read
  // and applied, as long as its type is one of the four in Member.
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

// The case numbers are positions in Member: 0 bool, 1 int32_t, 2 float, 3 string. Value lists the
// same types, so each case must return exactly the member's type; reordering Member means
// renumbering the cases.
ServiceContent::Value readValue(const engine::ContentNode& utility, const Setting& s) {
  switch (s.member.index()) {
    case 0:
      return utility.flag(s.name);
    case 1:
      return static_cast<int32_t>(utility.integer(s.name, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
    case 2:
      // This range holds for every float setting in the table.
      return utility.number(s.name, 0, 3600);
    default:
      return utility.text(s.name);
  }
}

std::string readLink(const engine::ContentNode& section, const char* key) {
  // The address is checked while loading, so a bad link is reported with its key here and not when
  // the player taps it.
  std::string link = section.text(key);
  if (!platform::UrlOpener::isWebAddress(link))
    section.fail(std::string("'") + key + "' must be an http or https address");
  return link;
}

ServiceContent read(const engine::ContentNode& root) {
  ServiceContent content;
  const engine::ContentNode utility = root.child("CSUtility");
  // An absent optional setting gets no entry at all, which is how applyTo() leaves its default
  // alone. An absent required one is still read, so that the read reports it. Entries follow the
  // table's order, not the file's.
  for (const Setting& s : settings())
    if (s.required || utility.has(s.name))
      content.utility.emplace_back(s.name, readValue(utility, s));
  // Each section's finish() comes after its last read; reads of new members belong above it.
  utility.finish();

  const engine::ContentNode native = root.child("CSNativeAds");
  content.nativeAdId = native.text("ZelmarNativeAdID");
  native.finish();

  const engine::ContentNode consent = root.child("ConsentScript");
  content.termsLink = readLink(consent, "TermConditionsLink");
  content.privacyPolicyLink = readLink(consent, "PrivacyPolicyLink");
  // The field's initial 500 is passed as the fallback, so the default is kept in one place, the
  // header.
  content.answerCoins =
      static_cast<int32_t>(consent.integer("answerCoins", 0, 1000000, content.answerCoins));
  consent.finish();

  const engine::ContentNode screen = root.child("ConsentScreen");
  // Only the first entry spells out std::pair; the braces of the others take their type from it.
  for (auto [field, key] : {std::pair{&ConsentTexts::question, "question"},
                            {&ConsentTexts::yes, "yes"},
                            {&ConsentTexts::no, "no"},
                            {&ConsentTexts::privacyPolicy, "privacyPolicy"},
                            {&ConsentTexts::termsOfUse, "termsOfUse"}}) {
    content.consentTexts.*field = screen.text(key);
    // Fails on the field's own node, so that the error points to the text and not just to the
    // section.
    if ((content.consentTexts.*field).empty()) screen.field(key).fail("should not be empty");
  }
  screen.finish();
  root.finish();
  return content;
}

}  // namespace

ServiceContent ServiceContent::load(const std::filesystem::path& file) {
  return read(engine::ContentNode::load(file));
}

// fileName only labels errors; no file is opened here.
ServiceContent ServiceContent::parse(const std::string& text, const std::string& fileName) {
  return read(engine::ContentNode::parse(text, fileName));
}

// An empty result has three causes: the setting was not given, it was given as an empty text, or
// it is not a text. CrossPromoCount, an int32_t, gives an empty string even when present.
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
    // The utility list is public, so it may hold names that the table lacks; these are skipped.
    if (it == table.end()) continue;
    std::visit(
        [&](auto member) {
          using Field = std::remove_reference_t<decltype(target.*member)>;
          // std::get throws std::bad_variant_access if the stored type differs from the member's.
          // Entries made by read() match, because readValue() chose their type from the same row;
          // entries added by hand must match too.
          target.*member = std::get<Field>(value);
        },
        it->member);
  }
}

}  // namespace game
