/*
 * Checks that the services file is parsed, validated and copied into a utility. The shipped file
 * is loaded from the source tree, and small variations are built as text around a valid minimum.
 * Bad input must raise a ContentError that carries the file name and the path of the faulty place.
 * The utility is a plain local object here, since applying content needs no running engine.
 */
#include "game/services/ServiceContent.h"

#include "ServicesFixture.h"
#include "engine/content/ContentError.h"

namespace {

using game::ServiceContent;

TEST(ServiceContent, TheShippedFileLoadsAndConfiguresTheUtility) {
  const ServiceContent content = ServiceContent::load(std::filesystem::path(R62_SOURCE_DIR) /
                                                      "content" / ServiceContent::kFileName);
  EXPECT_EQ(content.textOf("SplashSceneName"), "Splash");
  EXPECT_FALSE(content.nativeAdId.empty());
  EXPECT_TRUE(platform::UrlOpener::isWebAddress(content.termsLink));
  game::CSUtility u;
  content.applyTo(u);
  EXPECT_EQ(u.MainMenuSceneName, "MainMenu");
  EXPECT_EQ(u.MainMenuSceneNumber, 1);
  EXPECT_FALSE(u.InterestitialIdHigh.empty());
  EXPECT_FALSE(u.RewardedInterestitialIdLow.empty());
  // A member the file leaves out keeps the value the utility was constructed with.
  EXPECT_EQ(u.adTimerInter, 30);  // not in the file: the built-in default
  EXPECT_EQ(content.consentTexts.yes, "Yes");
}

// Builds a valid document with extra CSUtility members. The text in members is put after the last
// built-in member, so it has to begin with a comma, or be empty. The loops join name and tier, for
// example OpenAdID and High into OpenAdIDHigh, 18 ids in all.
std::string withUtility(const std::string& members) {
  std::string ids;
  for (const char* k : {"OpenAdID", "SimpleBannerId", "BigBannerId", "InterestitialId",
                        "RewardedVideoId", "RewardedInterestitialId"})
    for (const char* t : {"High", "Med", "Low"})
      ids += std::string("\"") + k + t + "\": \"x\", ";
  return R"({"CSUtility": {)" + ids + R"("SplashSceneName": "S", "MainMenuSceneName": "M")" +
         members + R"(}, "CSNativeAds": {"ZelmarNativeAdID": "n"},
           "ConsentScript": {"TermConditionsLink": "https://t.example/", "PrivacyPolicyLink": "https://p.example/"},
           "ConsentScreen": {"question": "Q?", "yes": "Y", "no": "N", "privacyPolicy": "P", "termsOfUse": "T"}})";
}

TEST(ServiceContent, OverridesKeepTheirTypes) {
  // Covers a negative integer, a fraction and a boolean, each of which has to reach a field of its
  // own type.
  const ServiceContent c = ServiceContent::parse(
      withUtility(R"(, "CrossPromoCount": -1, "maxWaitToShowOpenAd": 2.5, "EnableOpenAds": false)"),
      "services.json");
  game::CSUtility u;
  c.applyTo(u);
  EXPECT_EQ(u.CrossPromoCount, -1);
  EXPECT_FLOAT_EQ(u.maxWaitToShowOpenAd, 2.5f);
  EXPECT_FALSE(u.EnableOpenAds);
}

TEST(ServiceContent, ProblemsNameTheirPlace) {
  // An unknown or missing member is reported at the enclosing object, a bad value at the member
  // itself. 3000000000 is a valid JSON number but exceeds 2147483647, the largest 32-bit int.
  const std::pair<std::string, const char*> cases[] = {
      {withUtility(R"(, "EnableLog": true)"), "/CSUtility"},
      {withUtility(R"(, "CrossPromoCount": "2")"), "/CSUtility/CrossPromoCount"},
      {withUtility(R"(, "adTimerInter": 3000000000)"), "/CSUtility/adTimerInter"},
      {R"({"CSUtility": {}, "CSNativeAds": {}, "ConsentScript": {}})", "/CSUtility"},
      {[] {
         // The length 18 is that of the replaced link. A link that is not a web address is
         // reported at the ConsentScript object, not at the link.
         std::string t = withUtility("");
         t.replace(t.find("https://t.example/"), 18, "javascript:alert(1)");
         return t;
       }(),
       "/ConsentScript"},
      {[] {
         std::string t = withUtility("");
         t.replace(t.find(R"("yes": "Y")"), 10, R"("yes": "")");
         return t;
       }(),
       "/ConsentScreen/yes"},
      {[] {
         // A replaced length of 0 makes this an insertion in front of the key, inside
         // ConsentScript.
         std::string t = withUtility("");
         t.replace(t.find(R"("PrivacyPolicyLink")"), 0, R"("answerCoins": -500, )");
         return t;
       }(),
       "/ConsentScript/answerCoins"},
  };
  for (const auto& [text, place] : cases) {
    try {
      (void)ServiceContent::parse(text, "services.json");
      // Reached only when parse did not throw. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted " << place;
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.place(), place);
      EXPECT_EQ(e.file(), "services.json");
    }
  }
}

}  // namespace
