/*
 * Drives the start-up service object through simulated frames and checks what its settings, the
 * served remote values and the ad network lead it to do. A test scripts the local services first,
 * then calls makeUtility with an optional callback that changes settings, then advances time and
 * reads the log, the active scene and the recorded calls. Ads are initialised separately through
 * initAds, so what start-up does alone can be told from what initialisation adds. The order
 * matters: a behaviour or served value set after the object has asked for it would come too late
 * to be seen.
 */
#include "ServicesFixture.h"
#include "game/state/GameConstants.h"
#include "platform/QualityControl.h"

namespace {

using platform::AdUnitBehaviour;
using platform::DependencyStatus;
using platform::TaskStatus;
using services_test::ServicesTest;
using namespace std::chrono_literals;

// Loading scene 1 replaces the splash, yet the same object must still be the singleton and the
// installed remote reader; if the scene change destroyed it, later callers would lose both.
TEST_F(ServicesTest, InstanceSurvivesSceneLoadsAndIsTheRemoteReader) {
  makeUtility();
  EXPECT_EQ(game::CSUtility::Instance(), &utility());
  EXPECT_EQ(game::RemoteValueReader::current(), &utility());
  EXPECT_TRUE(said("Start Method Called."));
  engine().scenes().load(1);
  frames(2);
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  EXPECT_EQ(game::CSUtility::Instance(), &utility());
}

TEST_F(ServicesTest, LogsDisabledSayItOncePerRun) {
  makeUtility([](game::CSUtility& u) { u.EnableLogs = false; });
  // Five suppressed calls must leave one notice, so the notice is counted per run and not per
  // call. The numbered texts would show up in the log if the gate let one through.
  for (int i = 0; i < 5; ++i)
    utility().log("anything " + std::to_string(i));
  runFor(1);
  EXPECT_EQ(log().count("CustomUtilitiesSettings: All Logs are Disabled"), 1u);
  EXPECT_FALSE(log().mentions("anything"));
  // The two ungated lines still appear.
  initAds();
  EXPECT_TRUE(log().contains("SDK VERSION: 4.2"));
}

TEST_F(ServicesTest, SplashWaitAloneReachesTheMenuWhenValuesAreNotFetched) {
  makeUtility();
  frames(2);
  EXPECT_TRUE(utility()._VantorOkToUse);
  EXPECT_TRUE(said("Vantor is ready"));
  // The default wait is 7 seconds. Two frames and 6.8 seconds fall short of it, so the splash must
  // still be up; the next 0.3 seconds carry the total past 7 and the menu loads.
  runFor(6.8);
  EXPECT_EQ(engine().scenes().activeName(), "Splash");
  runFor(0.3);
  EXPECT_TRUE(said("Scene Switched after Waiting for Ad."));
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  // With fetching left off, neither a fetch nor an open ad is requested, which shows that the
  // timer alone changed the scene.
  EXPECT_EQ(vantor->fetchCalls(), 0);
  EXPECT_EQ(network->loadCount("app-open"), 0u);
}

TEST_F(ServicesTest, RemoteGettersAnswerTheDefaultBeforeReadiness) {
  // The waits below fit steps of 0.5 seconds: dependencies and defaults end at about 1.0, before
  // the 1.1 check, and fetch and activation at about 2.0, before the check at 2.1.
  vantor->serve({.seconds = 0.5, .values = {{"RVOnSkipCutScene", true}}});
  makeUtility([](game::CSUtility& u) { u.GetValuesFromVantor = true; });
  EXPECT_FALSE(utility()._VantorOkToUse);
  EXPECT_TRUE(utility().getRemoteValuebool("RVOnSkipCutScene", true));
  EXPECT_EQ(utility().getRemoteLong("SDKCrossPromoCount", 9), 9);
  EXPECT_DOUBLE_EQ(utility().getValueDouble("x", 1.5), 1.5);
  EXPECT_EQ(utility().getValueString("x", "d"), "d");
  // Before readiness the getters return the caller's default without logging a lookup, so the log
  // tells real reads from fallbacks.
  EXPECT_FALSE(log().mentions("Getting Remote Value"));
  // The switches are copied at the moment of this call. Made too early it leaves showAdOnSkip
  // false, and the call has to be repeated at the end to pick up the served true.
  game::GameConstants::assignRemoteValues();
  EXPECT_FALSE(game::GameConstants::showAdOnSkip);

  runFor(1.1);  // dependencies and defaults: ready, defaults served
  ASSERT_TRUE(utility()._VantorOkToUse);
  // Once ready, the defaults map wins over the caller's fallback: false comes back although true
  // was passed, and 2 although 9 was passed.
  EXPECT_FALSE(utility().getRemoteValuebool("RVOnSkipCutScene", true));
  EXPECT_EQ(utility().getRemoteLong("SDKCrossPromoCount", 9), 2);
  runFor(1);  // fetched and activated
  // The fallback is now false, so true can come from the fetched value alone.
  EXPECT_TRUE(utility().getRemoteValuebool("RVOnSkipCutScene", false));
  EXPECT_TRUE(said("Getting Remote Value for Key: RVOnSkipCutScene Value:true"));
  // The double and text getters print the caller's default, not the value.
  EXPECT_EQ(utility().getValueString("RVOnSkipCutScene", "dflt"), "true");
  EXPECT_TRUE(said("Getting Remote Value for Key: RVOnSkipCutScene Value:dflt"));
  game::GameConstants::assignRemoteValues();
  EXPECT_TRUE(game::GameConstants::showAdOnSkip);
}

TEST_F(ServicesTest, DefaultsMapHoldsTheCurrentSettingsAndTheCustomChanges) {
  makeUtility([](game::CSUtility& u) {
    u.CrossPromoCount = 5;
    // Registered before the first frame, since the map is already complete after the single frame
    // below.
    u.setCustomRemoteValues([](platform::RemoteValueMap& m) { m["RVShowCollisionText"] = true; });
  });
  frame();
  const auto& d = vantor->defaults();
  // Pins the size of the whole map, so adding or removing a remote setting means changing this
  // number too.
  EXPECT_EQ(d.size(), 19u);
  // The stock value is 2; reading 5 shows that the map is built from the object's current fields
  // and not from constants.
  EXPECT_EQ(std::get<int64_t>(d.at("SDKCrossPromoCount")), 5);
  EXPECT_EQ(std::get<int64_t>(d.at("SDKmaxWaitToShowOpenAd")), 7);
  EXPECT_TRUE(std::get<bool>(d.at("RVShowCollisionText")));
}

TEST_F(ServicesTest, FetchCompleteAppliesTheServedValues) {
  vantor->serve({.seconds = 0,
                 .values = {{"SDKUseTrippleIDs", true},
                            {"SDKCrossPromoCount", int64_t{4294967299}},  // truncates to 3
                            {"SDK_adTimerInter", int64_t{45}},
                            {"SDKmaxWaitToShowOpenAd", int64_t{2}},
                            {"SDKEnableOpenAds", false},
                            {"SDKisBannerAdaptive", true},
                            {"SDKEnableInAppReview", false}}});
  makeUtility([](game::CSUtility& u) { u.GetValuesFromVantor = true; });
  runFor(0.2);
  EXPECT_TRUE(utility().UseTrippleIDs);
  // 4294967299 is 4294967296 + 3, that is 2^32 + 3, so keeping the low 32 bits leaves 3. The field
  // is narrower than the 64-bit number the service delivers.
  EXPECT_EQ(utility().CrossPromoCount, 3);
  EXPECT_EQ(utility().adTimerInter, 45);
  EXPECT_FLOAT_EQ(utility().maxWaitToShowOpenAd, 2);
  EXPECT_TRUE(utility().isBannerAdaptive);
  EXPECT_FALSE(utility().EnableInAppReview);
  // Values not served read as the defaults that were set from the settings.
  EXPECT_TRUE(utility().enableVantorLogs);
  // Open ads off: the splash is left at once.
  EXPECT_TRUE(said("Open Ads are disabled. Cannot Show."));
  // The message is logged before the scene is checked; one more frame gives the requested load
  // time to take effect.
  frame();
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

TEST_F(ServicesTest, AfterFetchCompleteTheFirstInterstitialIsAllowedAtOnce) {
  // The unit fills in 0.1 seconds, well inside the one-second wait, so a refusal below would come
  // from the interval rule and not from a missing ad.
  network->setBehaviour("inter-low", AdUnitBehaviour{.loadSeconds = 0.1});
  makeUtility([](game::CSUtility& u) { u.GetValuesFromVantor = true; });
  runFor(0.2);
  initAds();
  wait(1s);
  EXPECT_TRUE(utility().ShowInterestitial(nullptr));
}

TEST_F(ServicesTest, RemoteWaitLengthDoesNotChangeTheRunningSplashWait) {
  // A load of 100 seconds never finishes within this test, so only the wait can end the splash.
  // The wait starts at 7 and the served 2 arrives later: at 3 seconds the splash is still up, at
  // 7.2 the menu is active.
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 100});
  vantor->serve({.seconds = 0, .values = {{"SDKmaxWaitToShowOpenAd", int64_t{2}}}});
  makeUtility([](game::CSUtility& u) { u.GetValuesFromVantor = true; });
  runFor(3);
  EXPECT_EQ(engine().scenes().activeName(), "Splash");
  runFor(4.2);
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
}

// One way for the remote service to fail, with the readiness and the log line it should lead to.
// Readiness and fetch success are separate: a failed fetch still leaves a usable service.
struct FailedStartCase {
  platform::LocalVantor::Served served;
  bool ready;
  // Empty when the dependencies resolved and the fetch failed; the test uses it to choose which
  // set of checks to run.
  const char* errorLine;  // or ""
};
// Names the case in test listings.
void PrintTo(const FailedStartCase& c, std::ostream* out) {
  *out << platform::toString(c.served.dependencyStatus) << " fetch "
       << static_cast<int>(c.served.fetchResult);
}

class FailedStartTest : public ServicesTest, public testing::WithParamInterface<FailedStartCase> {};

// Start-up must go on to request exactly one open ad after either kind of failure, and
// CrossPromoCount must keep the local 6 because no fetched value was applied.
TEST_P(FailedStartTest, TheOpenAdStepStillRuns) {
  const FailedStartCase c = GetParam();
  vantor->serve(c.served);
  makeUtility([](game::CSUtility& u) {
    // Fetching has to be on to reach the failing steps; with it off, no open ad would be requested
    // at all.
    u.GetValuesFromVantor = true;
    u.CrossPromoCount = 6;
  });
  runFor(0.3);
  EXPECT_EQ(utility()._VantorOkToUse, c.ready);
  EXPECT_EQ(utility().CrossPromoCount, 6);
  EXPECT_EQ(network->loadCount("app-open"), 1u);
  EXPECT_TRUE(said("Call sent to load OpenAds."));
  if (*c.errorLine != '\0') {
    EXPECT_TRUE(log().contains(c.errorLine));
    // A dependency failure switches fetching off and leaves analytics closed, so the event sent
    // next is dropped with a message.
    EXPECT_FALSE(utility().GetValuesFromVantor);
    utility().logSimpleEvent("anything");
    EXPECT_TRUE(said("Vantor is not Ready to use for Analytics."));
    EXPECT_TRUE(vantor->events().empty());
  } else {
    // The service was ready before the fetch failed, so the failure can itself be reported as an
    // event.
    EXPECT_EQ(vantor->eventCount("SDK_FetchTaskIsCanceledOrFaulted"), 1u);
  }
}

// Missing dependencies end the sequence before readiness; the faulted and cancelled fetches fail
// after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedStartTest,
    testing::Values(
        FailedStartCase{{.dependencyStatus = DependencyStatus::UnavailableMissing, .seconds = 0},
                        false,
                        "Could not resolve all Vantor dependencies: UnavailableMissing"},
        FailedStartCase{{.fetchResult = TaskStatus::Faulted, .seconds = 0}, true, ""},
        FailedStartCase{{.fetchResult = TaskStatus::Canceled, .seconds = 0}, true, ""}));

TEST_F(ServicesTest, AnalyticsGates) {
  makeUtility();
  // Sent before a frame has run. It is missing from the list below, so early events are dropped
  // and not queued for later.
  utility().logSimpleEvent("early");
  EXPECT_TRUE(said("Vantor is not Ready to use for Analytics."));
  frames(2);
  utility().logSimpleEvent("Plain");
  utility().logParameterizedEvent("WithValue", "LevelNo", "3");
  utility().logParameterizedEvent("EmptyValue", "LevelNo", "");
  using Sent = platform::LocalVantor::SentEvent;
  // An event with an empty value is still sent, but without its parameter: the name LevelNo is
  // dropped along with the value.
  EXPECT_EQ(vantor->events(),
            (std::vector<Sent>{
                {"Plain", "", ""}, {"WithValue", "LevelNo", "3"}, {"EmptyValue", "", ""}}));
  EXPECT_TRUE(said("WithValue LevelNo: 3"));
  EXPECT_FALSE(log().mentions("EmptyValue"));
  utility().enableVantorLogs = false;
  utility().logSimpleEvent("Dropped");
  EXPECT_TRUE(said("Vantor Custom Logs are Disabled. No Custom event will be logged."));
  // Still the three events from before, so the settings switch blocks sending and not just the log
  // line.
  EXPECT_EQ(vantor->events().size(), 3u);
}

TEST_F(ServicesTest, TestModeAndQualityControlApplyAtInitialisation) {
  vantor->serve(
      {.seconds = 0, .values = {{"SDKTestMode", true}, {"SDKEnableQualityControl", true}}});
  makeUtility([](game::CSUtility& u) { u.GetValuesFromVantor = true; });
  runFor(0.2);
  ASSERT_TRUE(game::CSUtility::getTestMode());
  // The splash ad was requested under its own id before test mode could replace it, so the check
  // of sample ids starts behind it.
  const size_t startupLoads = network->loads().size();  // the start-up open ad, before init
  initAds();
  EXPECT_TRUE(platform::QualityControl::running());
  EXPECT_TRUE(said("QC Started"));
  // Without this, the loop would pass with nothing to look at if initialisation requested no ads.
  ASSERT_GT(network->loads().size(), startupLoads);
  for (size_t i = startupLoads; i < network->loads().size(); ++i)
    EXPECT_EQ(network->loads()[i].adUnitId.rfind("r62-sample/", 0), 0u) << network->loads()[i].kind;
  EXPECT_EQ(utility().InterestitialIdHigh, platform::SampleAdUnits::Interstitial);
  EXPECT_EQ(utility().BigBannerIdLow, platform::SampleAdUnits::Banner);
}

TEST_F(ServicesTest, TestModeIsNotRememberedByTheNextRun) {
  // The switch is static and outlives the object, so shutdown has to clear it or it would leak
  // into the next run.
  game::CSUtility::EnableTestMode = true;
  shutdown();
  EXPECT_FALSE(game::CSUtility::getTestMode());
}

TEST_F(ServicesTest, InitCallbackRunsOnlyWhenABannerIsDue) {
  makeUtility();
  int calls = 0;
  utility().initCSUtility(true, platform::AdSize::Banner(), platform::AdPosition::Top, false);
  // Set after the init call but before a frame runs, so completion would still find it; a count of
  // zero therefore means it was not called, not that it was set too late.
  utility().SDKInitSuccessCallback = [&] { ++calls; };
  runFor(0.5);
  EXPECT_TRUE(utility().AdsSDKInitialized);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(network->loadCount("interstitial"), 1u);
  EXPECT_EQ(network->loadCount("rewarded"), 1u);
  // Initialisation preloads one interstitial and one rewarded ad but leaves this kind unrequested.
  EXPECT_EQ(network->loadCount("rewarded-interstitial"), 0u);
}

TEST_F(ServicesTest, InAppReviewLaunchesOncePerRun) {
  makeUtility();
  frame();
  // The review manager does not exist before ad initialisation, so this call ends in a log line
  // and shows no dialog.
  utility().ShowRateUsDialog();
  EXPECT_TRUE(
      said("inAppReviewDialog: Review Manager is Null. Make sure you have initialized the SDK."));
  initAds();
  utility().ShowRateUsDialog();
  runFor(0.2);
  EXPECT_EQ(review->dialogsShown(), 1);
  EXPECT_EQ(vantor->eventCount("inAppReviewDialogShown"), 1u);
  // The ticket was used up by the first dialog and no new one is requested, so the second attempt
  // fails with InvalidRequest.
  utility().ShowRateUsDialog();
  runFor(0.2);
  EXPECT_TRUE(said("inAppReviewDialog Error While Showing..: InvalidRequest"));
  EXPECT_EQ(vantor->eventCount("inAppReviewDialogFailed"), 1u);
  EXPECT_EQ(review->requests(), 1);  // the ticket is asked for once per run
  utility().EnableInAppReview = false;
  utility().ShowRateUsDialog();
  EXPECT_TRUE(said("Cannot Show inApp Review its Disabled."));
}

TEST_F(ServicesTest, ReviewTicketErrorIsLogged) {
  // Set before initAds because the ticket is requested during initialisation, not when the dialog
  // is asked for.
  review->setRequestError(platform::ReviewErrorCode::ServiceUnavailable);
  makeUtility();
  initAds();
  EXPECT_TRUE(said("inAppReviewDialog Error While Loading.: ServiceUnavailable"));
  EXPECT_FALSE(utility()._playReviewInfo);
}

}  // namespace
