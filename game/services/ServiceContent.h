#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace game {

class CSUtility;

// The service layer's configured values, from content/services.json:
//   { "CSUtility": { "<setting>": value, ... },
//     "CSNativeAds": { "ZelmarNativeAdID": "..." },
//     "ConsentScript": { "TermConditionsLink": "https://...", "PrivacyPolicyLink": "https://...",
//                        "answerCoins": 500 },
//     "ConsentScreen": { "question": "...", "yes": "...", "no": "...", "privacyPolicy": "...",
//                        "termsOfUse": "..." } }
// The CSUtility members are its settings by name; the scene names and the 18 ad unit ids are
// required, every other setting keeps its built-in default when absent.
// What the consent screen says.
struct ConsentTexts {
  std::string question, yes, no, privacyPolicy, termsOfUse;
};

struct ServiceContent {
  using Value = std::variant<bool, int32_t, float, std::string>;

  std::vector<std::pair<std::string, Value>> utility;
  std::string nativeAdId;
  std::string termsLink;
  std::string privacyPolicyLink;
  int32_t answerCoins = 500;  // the consent screen's gift for either answer
  ConsentTexts consentTexts;

  static constexpr const char* kFileName = "services.json";
  // Both throw engine::ContentError naming the file, the place and the problem.
  static ServiceContent load(const std::filesystem::path& file);
  static ServiceContent parse(const std::string& text, const std::string& fileName);

  void applyTo(CSUtility& utility) const;
  // A text setting given for CSUtility, or empty.
  std::string textOf(const std::string& name) const;
};

}  // namespace game
