/*
 * Checks the consent question on the splash scene, what each answer stores and pays, and how the
 * answer releases the ad start and the move to the menu. Most of the tests build the splash from
 * the shipped service content, press its buttons by object name and run simulated time. Another
 * group installs the local services over a scratch directory, where JSON files set the behaviour
 * and an event log is read back. The stored ConsentAccepted value links one start with the next:
 * when it is 1, the question is skipped.
 */
#include <fstream>

#include "ServicesFixture.h"
#include "engine/content/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/SplashScene.h"
#include "game/services/ConsentScript.h"
#include "game/state/GameConstants.h"
#include "platform/Platform.h"
#include "support/TempDir.h"

namespace {

using services_test::ServicesTest;

// The real splash scene, built from the shipped service content.
class SplashSceneTest : public ServicesTest {
 protected:
  // The menu is registered under the name that the service content gives, since the splash hands
  // over to that name. Two frames then let the scene come up before a test looks for its objects.
  void startSplash() {
    const auto content = game::ServiceContent::load(std::filesystem::path(R62_SOURCE_DIR) /
                                                    "content" / game::ServiceContent::kFileName);
    game::registerSplashScene(engine(), content);
    game::registerMenuScene(engine(), content.textOf("MainMenuSceneName"));
    engine().scenes().load(game::kSplashSceneNumber);
    frames(2);
  }
  // If the object is missing, the assertion leaves only this helper; the calling test carries on
  // with its next line.
  void press(const char* name) {
    auto* o = engine().find(name);
    ASSERT_NE(o, nullptr) << name << " is not on screen";
    o->getComponent<engine::Button>()->click();
  }
  bool dialogShown() { return engine().find("ConsentDialog") != nullptr; }
  int coins() { return store().getInt("TotalCoins", 0); }
};

TEST_F(SplashSceneTest, FirstStartAsksAndWaitsThenYesIsStored) {
  startSplash();
  EXPECT_TRUE(dialogShown());
  runFor(1);
  // A whole second without an answer must not start the ad network; the count becomes 1 only with
  // the press below.
  EXPECT_EQ(network->initializeCalls(), 0);
  press("ConsentYes");
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(coins(), 500);
  EXPECT_EQ(store().getInt("ConsentAccepted", 0), 1);
  EXPECT_EQ(network->initializeCalls(), 1);
  EXPECT_FALSE(network->requestConfiguration());  // personalised: no restriction
  runFor(0.5);
  EXPECT_TRUE(game::CSUtility::Instance()->AdsSDKInitialized);
}

// With remote values on, the app-open ad would be loaded and the splash left long before a
// player answers; the question holds both until the answer.
TEST_F(SplashSceneTest, NothingLeavesTheSplashWhileTheQuestionIsOpen) {
  // Nine seconds is longer than the splash wait, which the next test places between 6.5 and 7.5
  // seconds, so only the open question can be holding the scene.
  startSplash();
  runFor(9);  // past the splash wait
  EXPECT_TRUE(dialogShown());
  EXPECT_EQ(engine().scenes().activeName(), "Splash");
  EXPECT_EQ(network->loadCount("app-open"), 0u);
  press("ConsentNo");
  // The wait for the ad starts again with the answer.
  runFor(1);
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  // Exactly one load, and it began after the answer: the count was still 0 just before the press.
  EXPECT_EQ(network->loadCount("app-open"), 1u);
  ASSERT_TRUE(network->showing());
  EXPECT_EQ(network->showing()->kind, "app-open");
}

TEST_F(SplashSceneTest, WithoutAnAppOpenAdTheSplashWaitStillEndsAfterTheAnswer) {
  // The ad would need 60 seconds to load, so the splash can be left only by its own wait running
  // out.
  network->setBehaviour("r62/app-open/high", platform::AdUnitBehaviour{.loadSeconds = 60});
  startSplash();
  runFor(9);
  press("ConsentYes");
  // The nine seconds before the answer do not count. At 6.5 s after it the splash is still up, and
  // at 7.5 s the menu has taken over.
  runFor(6.5);
  EXPECT_EQ(engine().scenes().activeName(), "Splash");
  runFor(1);
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(SplashSceneTest, AnAnswerInsideTheWaitHandsOffWithTheAppOpenAd) {
  startSplash();
  runFor(1);
  press("ConsentYes");
  runFor(1);
  // Two seconds after the start is well inside the splash wait, so it is the loaded ad that ends
  // the splash early.
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  ASSERT_TRUE(network->showing());
  EXPECT_EQ(network->showing()->kind, "app-open");
}

TEST_F(SplashSceneTest, AfterAcceptingTheAdsStartAtOnceWithoutCoins) {
  store().setInt("ConsentAccepted", 1);
  startSplash();
  EXPECT_FALSE(dialogShown());
  EXPECT_EQ(network->initializeCalls(), 1);
  // The 500 coins belong to giving an answer; a start that skips the question pays nothing.
  EXPECT_EQ(coins(), 0);
  EXPECT_TRUE(game::ConsentScript::consentValue);
}

TEST_F(SplashSceneTest, DecliningIsNotStoredAndPaysEveryTime) {
  startSplash();
  press("ConsentNo");
  EXPECT_EQ(coins(), 500);
  // Checks that the key is absent, not just 0: the refusal leaves no trace in the store, which is
  // why the next start asks again.
  EXPECT_FALSE(store().hasKey("ConsentAccepted"));
  ASSERT_TRUE(network->requestConfiguration());
  EXPECT_FALSE(network->requestConfiguration()->sameAppKeyEnabled);
  // The next start asks again.
  engine().scenes().load(game::kSplashSceneNumber);
  frames(2);
  EXPECT_TRUE(dialogShown());
  press("ConsentNo");
  // The store outlives the scene reload, so the second refusal adds another 500 to the first.
  EXPECT_EQ(coins(), 1000);
}

TEST_F(SplashSceneTest, LinksOpenInTheBrowserAndTheSplashHandsOffToTheMenu) {
  startSplash();
  press("PrivacyPolicy");
  press("TermsOfUse");
  EXPECT_EQ(opener->opened(), (std::vector<std::string>{"https://route62.example/privacy",
                                                        "https://route62.example/terms"}));
  press("ConsentYes");
  // Long enough for the hand-over by the ad or by the wait; the service object must still exist
  // once the splash scene has been replaced.
  runFor(7.2);
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  // The service object and its panels came along.
  ASSERT_NE(game::CSUtility::Instance(), nullptr);
  EXPECT_TRUE(game::CSUtility::Instance()->CPInter);
  EXPECT_TRUE(game::CSUtility::Instance()->OpenAdBG);
}

// Sets a remote value and asks for a banner on initialisation, then starts the SDKs through the
// consent component. The switch must still be off right after the call and on once initialisation
// has completed, with the banner up as well.
TEST_F(ServicesTest, TheInitCallbackReadsTheGameSwitchesWhenABannerIsDue) {
  makeUtility([](game::CSUtility& u) {
    u.EnableBannerOnInit = true;
    u.setCustomRemoteValues([](platform::RemoteValueMap& m) { m["RVGameplayCoinsDialog"] = true; });
  });
  frames(3);
  auto& consent = engine().createObject("Consent").addComponent<game::ConsentScript>();
  consent.InitilizedSDKs(true);
  EXPECT_FALSE(game::GameConstants::ShowLessCoinsRV);
  runFor(0.5);
  EXPECT_TRUE(game::GameConstants::ShowLessCoinsRV);
  EXPECT_EQ(network->visibleBanners().size(), 1u);
}

}  // namespace

namespace {

// The local services driven by the files of a data directory, as a person or a script sets them.
class DataDirectoryTest : public testing_support::EngineTest {
 protected:
  void write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
  testing_support::TempDir scratch{"r62-data"};
  // Initialised from scratch, so it has to stay declared after it: members are built in order of
  // declaration.
  std::filesystem::path dir = scratch.path();
};

TEST_F(DataDirectoryTest, FilesSetWhatIsServedAndReceiveTheEvents) {
  // Initialisation takes no time, and the single rewarded unit is told not to fill. That refusal
  // produces the failure event looked for in the log at the end.
  write("adnetwork.json",
        R"({"initSeconds": 0, "units": {"r62/rewarded/low": {"fill": false, "error": "dry"}}})");
  write("vantor.json", R"({"seconds": 0})");
  platform::installLocal(engine(), {.dataDir = dir});
  const auto content = game::ServiceContent::load(std::filesystem::path(R62_SOURCE_DIR) /
                                                  "content" / game::ServiceContent::kFileName);
  game::registerSplashScene(engine(), content);
  game::registerMenuScene(engine(), content.textOf("MainMenuSceneName"));
  // With consent already stored, the ads start without anyone having to press a button.
  store().setInt("ConsentAccepted", 1);
  engine().scenes().load(game::kSplashSceneNumber);
  runFor(1);
  std::ifstream events(dir / "analytics-events.jsonl");
  std::string all((std::istreambuf_iterator<char>(events)), std::istreambuf_iterator<char>());
  // The search is for exact text, so it relies on the log being written without a space after the
  // colon.
  EXPECT_NE(all.find(R"("name":"SDK_RewardedVideoFailedtoLoad")"), std::string::npos) << all;
}

TEST_F(DataDirectoryTest, AnUnusableAdNetworkFileIsRefusedWithItsPlace) {
  write("adnetwork.json", R"({"units": {"x": {"loadSeconds": "soon"}}})");
  try {
    // The file is read during installation, so a bad value surfaces here and not at the first ad
    // request. The error names the member by its path inside the JSON and the file by its full
    // path.
    platform::installLocal(engine(), {.dataDir = dir});
    FAIL() << "accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.place(), "/units/x/loadSeconds");
    EXPECT_EQ(e.file(), (dir / "adnetwork.json").string());
  }
}

}  // namespace
