/*
 * Tests the ads that take over the screen: rewarded videos, interstitials and rewarded
 * interstitials, with cross-promotion standing in for interstitials. Each test sets how a unit of
 * the simulated network loads, shows and pays out, makes the utility, starts the ads and then runs
 * frames or moves the clock. The checks cover which callback runs and when, the time gate between
 * interstitials, the turn-taking with cross-promotion, and the order in which unit ids are tried.
 * Helpers in the fixtures record frames or name what was shown, so a sequence of views can be
 * compared as a whole.
 */
#include <fstream>

#include "ServicesFixture.h"

namespace {

using platform::AdUnitBehaviour;
using platform::RewardOutcome;
using services_test::ServicesTest;
using namespace std::chrono_literals;

class RewardedTest : public ServicesTest {
 protected:
  // Shows the loaded rewarded ad and runs frames until a few after it has closed; returns the
  // frames in which the success and failure actions ran.
  void showAndWatch(double seconds = 3) {
    // The actions only note the frame they ran in, so one list tells both how often and when. The
    // lists are not cleared between calls: a test that watches two views sees the sum.
    utility().showRewardedVideoAds([this] { successFrames.push_back(frameNo()); },
                                   [this] { failures.push_back(frameNo()); });
    for (double t = 0; t < seconds; t += kFrame) {
      const bool wasShowing = network->showing().has_value();
      frame();
      // The close is found from outside, as the frame in which the network goes from showing an ad
      // to showing none. It stays 0 if no ad was ever seen closing.
      if (wasShowing && !network->showing()) closeFrame = frameNo();
    }
  }
  uint64_t frameNo() { return engine().clock().frameCount(); }

  std::vector<uint64_t> successFrames, failures;
  uint64_t closeFrame = 0;
};

TEST_F(RewardedTest, SuccessRunsOnceInTheFrameAfterTheClose) {
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility();
  initAds();
  ASSERT_TRUE(utility().isRewardedVideoAdAvailable());
  showAndWatch();
  // Guards the comparison below: without an observed close there is no frame to compare with.
  ASSERT_NE(closeFrame, 0u);
  // A single entry equal to the close frame checks two things at once: the success action ran only
  // once, and it ran by the end of the frame in which the ad was first seen gone.
  EXPECT_EQ(successFrames, std::vector<uint64_t>{closeFrame});
  EXPECT_TRUE(failures.empty());
  EXPECT_FALSE(utility().AdShowingAtTheMoment);
  // A new one is loading after the close.
  EXPECT_EQ(network->loadCount("rewarded"), 2u);
  EXPECT_TRUE(said("HandleRewardedVideoAdClosed event received"));
}

// Goes through three states: network not started, started with nothing loaded, and an ad present
// but not ready. The first two only log a line; the failure action is called in the third alone.
TEST_F(RewardedTest, FailureRunsOnlyWhenAnAdIsLoadedButNotReady) {
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.fill = false});
  makeUtility();
  showAndWatch(0.1);  // ad network not started
  EXPECT_TRUE(said("SDK is not Initialized. Make sure you have called init function."));
  initAds();
  showAndWatch(0.1);  // nothing ever loaded
  EXPECT_TRUE(said("Rewarded Ad is Null or SDK Not Initialized, Returning."));
  EXPECT_TRUE(failures.empty());

  // The load succeeds but the ad reports itself as not ready, which is why the pointer below is
  // set and the show still fails.
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .ready = false});
  utility().loadRewardedVideoAds();
  runFor(0.5);
  ASSERT_NE(utility().rewardedVideoAd, nullptr);
  const size_t loadsBefore = network->loadCount("rewarded");
  bool inside = false;
  utility().showRewardedVideoAds([] { FAIL() << "no success without an ad"; },
                                 [&] { inside = true; });
  EXPECT_TRUE(inside);  // synchronously, inside the call
  // The failed show also asks for a replacement, so exactly one more load is counted.
  EXPECT_EQ(network->loadCount("rewarded"), loadsBefore + 1);
  runFor(1);
  EXPECT_TRUE(successFrames.empty());
}

TEST_F(RewardedTest, EarlyCloseGivesNothing) {
  network->setBehaviour(
      "rewarded-low",
      AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 2, .reward = RewardOutcome::ClosedEarly});
  makeUtility();
  initAds();
  showAndWatch();
  EXPECT_TRUE(successFrames.empty());
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(saidCount("Rewarded Video Ad is not completed or callback is Null."), 1u);
  // The first load and the one that follows the close: a view without a reward is replaced just
  // like a paid one.
  EXPECT_EQ(network->loadCount("rewarded"), 2u);

  // The viewer pressing close before the end earns nothing either.
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 2});
  // Loads again after the change of behaviour, so the next ad shown was requested under the new
  // setting.
  utility().loadRewardedVideoAds();
  runFor(0.5);
  utility().showRewardedVideoAds([this] { successFrames.push_back(frameNo()); }, nullptr);
  // One frame into an ad of two seconds, so the close comes long before the reward is due.
  frame();
  network->closeShowing();
  runFor(1);
  EXPECT_TRUE(successFrames.empty());
}

// The reward arrives only after the ad has closed. The close has by then been judged as not
// completed, so the view pays nothing, and the completion flag must not stay set for the next one.
TEST_F(RewardedTest, ALateRewardCreditsNoViewAtAll) {
  network->setBehaviour(
      "rewarded-low",
      AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1, .reward = RewardOutcome::Late});
  makeUtility();
  initAds();
  // Watching for three seconds, with an ad of one, leaves time for the late reward to arrive
  // before the checks.
  showAndWatch();
  EXPECT_TRUE(successFrames.empty());
  EXPECT_TRUE(said("Rewarded Video Ad is not completed or callback is Null."));
  EXPECT_FALSE(utility().rewardedVideoAdisCompleted);

  // The next view is closed early: the earlier late reward must not pay for it.
  network->setBehaviour(
      "rewarded-low",
      AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1, .reward = RewardOutcome::ClosedEarly});
  utility().loadRewardedVideoAds();
  runFor(0.5);
  showAndWatch();
  // The list still covers both views, so being empty means that neither the late reward nor the
  // early close led to a payment.
  EXPECT_TRUE(successFrames.empty());
}

class InterstitialTest : public ServicesTest {
 protected:
  // What a call that passed the gate put on screen: "inter", "cp" or "".
  std::string showOnce() {
    // One second more than the gate of 30, so the call below is allowed through whatever was shown
    // before.
    wait(31s);
    const bool result = utility().ShowInterestitial(nullptr);
    frame();
    std::string shown = network->showing() ? "inter" : utility().CPisBeingShown ? "cp" : "";
    EXPECT_TRUE(result) << shown;
    runFor(2);  // the interstitial closes by itself
    // A cross-promotion does not close by itself as the interstitial does. It is closed here by a
    // direct call, so that the next round starts with a clear screen.
    if (utility().CPisBeingShown) utility().onCPAdClosed();
    runFor(0.5);  // the next interstitial loads
    return shown;
  }
};

TEST_F(InterstitialTest, TheTimeGateHoldsBackTheNextInterstitial) {
  network->setBehaviour("inter-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility();
  EXPECT_FALSE(utility().ShowInterestitial(nullptr));
  EXPECT_TRUE(said("SDK is not Initialized. Make sure you have called init funtion."));
  initAds();
  // The gate counts from the object's creation until an ad has been shown.
  EXPECT_FALSE(utility().ShowInterestitial(nullptr));
  EXPECT_TRUE(said("Cannot Show Ads because of time."));
  EXPECT_EQ(showOnce(), "inter");
  // The frames run inside showOnce do not count towards the gate: after this wait the log reads
  // 30/30. The comparison is strict, so exactly 30 still refuses and the 31 more in the next
  // showOnce pass.
  wait(30s);  // 30 is not more than adTimerInter
  EXPECT_FALSE(utility().ShowInterestitial(nullptr));
  EXPECT_EQ(saidCount("Cannot Show Ads because of time."), 2u);
  EXPECT_TRUE(said("LastAdShow Time: 30/30"));
  EXPECT_EQ(showOnce(), "inter");
}

TEST_F(InterstitialTest, ClosedCallbackRunsInTheNextStepAndStaysStored) {
  // The ad lasts one second, so both the close and the step after it fall within the two seconds
  // run below.
  network->setBehaviour("inter-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility();
  initAds();
  int calls = 0;
  wait(31s);
  ASSERT_TRUE(utility().ShowInterestitial([&] { ++calls; }));
  runFor(2);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(said("Calling Inter Ad Closed Custom Event."));
  EXPECT_EQ(showOnce(), "inter");  // an empty callback keeps the stored one
  // showOnce passes no callback, yet the count goes up: the one from the first call is still
  // stored and runs again.
  EXPECT_EQ(calls, 2);
}

class CrossPromotionRotationTest : public InterstitialTest {
 protected:
  // Writes a single one-pixel PPM, in a directory named after the running test so that tests do
  // not share it.
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("r62-cp-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.ppm", std::ios::binary) << "P6 1 1 255\n"
                                                   << std::string("\x01\x02\x03", 3);
  }
  void TearDown() override {
    // The services go first and their files afterwards.
    InterstitialTest::TearDown();
    std::filesystem::remove_all(dir);
  }
  // The utility gets promotion data but no panel objects; the tests read the utility's state
  // instead of the screen. The assertion makes sure the picture has arrived, because without ready
  // data a rotation would show interstitials only.
  void makeWithPromotion() {
    makeUtility([&](game::CSUtility& u) {
      u.EnableCrossPromo = true;
      u.SDK_CP_Data = R"({"InterstatialAdsdata":[{"package":"com.maker.game","ImageLink":")" +
                      (dir / "a.ppm").string() + R"(","id":"Game"}]})";
    });
    initAds();
    ASSERT_TRUE(utility().CPDataReady);
  }
  std::filesystem::path dir;
};

TEST_F(CrossPromotionRotationTest, EveryCrossPromoCountInterstitials) {
  network->setBehaviour("inter-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeWithPromotion();
  std::vector<std::string> shown;
  for (int i = 0; i < 6; ++i)
    shown.push_back(showOnce());
  // Two interstitials and then a cross-promotion, after which the count starts again. Six calls
  // therefore give two promotions, matching the two events below.
  EXPECT_EQ(shown, (std::vector<std::string>{"inter", "inter", "cp", "inter", "inter", "cp"}));
  EXPECT_EQ(vantor->eventCount("CP_Inter_Game_Shown"), 2u);
}

TEST_F(CrossPromotionRotationTest, WithoutAnyInterstitialEveryCallShowsTheCrossPromotion) {
  network->setBehaviour("inter-low", AdUnitBehaviour{.fill = false});
  makeWithPromotion();
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i)
    shown.push_back(showOnce());
  // With no interstitial to show, a call does not wait for its turn in the rotation: the promotion
  // fills in from the first call on.
  EXPECT_EQ(shown, (std::vector<std::string>{"cp", "cp", "cp"}));
}

// Follows the whole chain of fallbacks when both kinds are empty: the interstitial is missing,
// cross-promotion has no data and asks for an interstitial again, and that fails too. The failure
// mark must stop the chain there and be cleared at the end, so that a later call starts afresh.
TEST_F(InterstitialTest, WithoutAnyInterstitialEveryCallFallsBackThroughCrossPromotion) {
  network->setBehaviour("inter-low", AdUnitBehaviour{.fill = false});
  makeUtility([](game::CSUtility& u) { u.EnableCrossPromo = true; });
  initAds();
  wait(31s);
  // No promotion data: the cross-promotion gives up and asks for an interstitial, which is null.
  EXPECT_TRUE(utility().ShowInterestitial(nullptr));
  EXPECT_TRUE(said("InterAd is Null or No InterAd availebl at the moment."));
  EXPECT_TRUE(said("There no Data for CP or CP is Disabled. Stoping execution "));
  EXPECT_TRUE(said("CP has Failed trying to show other Ad"));
  EXPECT_TRUE(said("Inter Ad Failed to Show."));
  EXPECT_FALSE(utility().cpHasFailed);
}

// One row of the rotation table: which kind of ad, whether three ids are in use, and what must be
// seen once nothing has filled.
struct RotationCase {
  const char* kind;  // "inter" or "rewarded"
  bool tripleIds;
  std::vector<std::string> loadedIds;  // in order
  const char* event;                   // sent at the end, or ""
  const char* lastLine;
};
// Names the case in test listings.
void PrintTo(const RotationCase& c, std::ostream* out) {
  *out << c.kind << (c.tripleIds ? " with three ids" : " with one id");
}

// The behaviour is the same for both kinds of ad, so one test body serves them and the table
// supplies the differences.
class RotationTest : public ServicesTest, public testing::WithParamInterface<RotationCase> {};

TEST_P(RotationTest, TriesTheTiersThenGivesUp) {
  const RotationCase c = GetParam();
  // No unit fills, so each kind runs through the ids it is allowed to use and reaches its give-up
  // line.
  network->config().defaults.fill = false;
  makeUtility([&](game::CSUtility& u) { u.UseTrippleIDs = c.tripleIds; });
  initAds();
  runFor(1);
  std::vector<std::string> ids;
  // The table's short name is turned into the one the network records. Both kinds load during the
  // same run, so the list is filtered to the kind under test.
  const std::string kind = c.kind == std::string("inter") ? "interstitial" : "rewarded";
  for (const auto& l : network->loads())
    if (l.kind == kind) ids.push_back(l.adUnitId);
  EXPECT_EQ(ids, c.loadedIds);
  // An empty event stands for a kind that gives up without reporting. In that case the check is
  // that the event for three failed interstitials was not sent either.
  if (*c.event != '\0')
    EXPECT_EQ(vantor->eventCount(c.event), 1u);
  else
    EXPECT_EQ(vantor->eventCount("SDK_3_InterFailtoLoad"), 0u);
  EXPECT_TRUE(said(c.lastLine));
}

// Both kinds, each with and without three ids. The ids run from high to low, and without the
// setting only the low one is tried. A single failed interstitial sends no event, while a single
// failed rewarded ad does.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RotationTest,
    testing::Values(
        RotationCase{"inter",
                     true,
                     {"inter-high", "inter-med", "inter-low"},
                     "SDK_3_InterFailtoLoad",
                     "Not Loading Inters Any More."},
        RotationCase{
            "inter", false, {"inter-low"}, "", "Tripple IDs not enabled. Cannot move Forward."},
        RotationCase{"rewarded",
                     true,
                     {"rewarded-high", "rewarded-med", "rewarded-low"},
                     "SDK_3_RewardedVideoFailtoLoad",
                     "Tried 3 RewardedAds, None Available."},
        RotationCase{"rewarded",
                     false,
                     {"rewarded-low"},
                     "SDK_RewardedVideoFailedtoLoad",
                     "Tripple Ads Not Enabled. Discontinuing RewardedAds"}));

TEST_F(ServicesTest, AMiddleTierThatFillsEndsTheRotation) {
  network->config().defaults.fill = false;
  // The first id fails, the second fills. The third must then not be asked for, which the missing
  // No.3 line confirms.
  network->setBehaviour("inter-med", AdUnitBehaviour{.loadSeconds = 0.1});
  makeUtility([](game::CSUtility& u) { u.UseTrippleIDs = true; });
  initAds();
  runFor(1);
  ASSERT_NE(utility().interstitial, nullptr);
  EXPECT_EQ(utility().interstitial->adUnitId(), "inter-med");
  EXPECT_TRUE(said("Loading Inter No.2"));
  EXPECT_FALSE(said("Loading Inter No.3"));
}

TEST_F(ServicesTest, RequestsCarryTheConsentAsNpa) {
  makeUtility();
  // Starts the ads with consent refused; the refusal has to show both in the network's
  // configuration and in the single requests.
  initAds(false);
  ASSERT_TRUE(network->requestConfiguration());
  EXPECT_FALSE(network->requestConfiguration()->sameAppKeyEnabled);
  EXPECT_TRUE(said("Personalized Ads Disabled."));
  for (const auto& l : network->loads())
    if (l.kind == "interstitial" || l.kind == "rewarded") {
      // The lookup throws when the key is missing, so a request without the mark fails the test as
      // surely as one with a wrong value.
      EXPECT_EQ(l.request.extras.at("npa"), "1");
    }
}

// One view is watched to the end and one is closed early. The counters are not reset in between,
// so the final 1 and 1 mean that each view ran its own callback and not the other's.
TEST_F(ServicesTest, RewardedInterstitialRunsTheMatchingCallback) {
  network->setBehaviour("rinter-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility([](game::CSUtility& u) { u.EnableRewardedInterestitial = true; });
  initAds();
  ASSERT_TRUE(utility().isRewardedIntertitialAvailable());
  int done = 0, notDone = 0;
  utility().showRewardedIntertitial([&] { ++done; }, [&] { ++notDone; }, nullptr);
  runFor(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(notDone, 0);
  network->setBehaviour(
      "rinter-low",
      AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1, .reward = RewardOutcome::ClosedEarly});
  // A fresh load after the behaviour has changed, so the second view is of an ad requested under
  // the early close.
  utility().loadRewardedInterestitial();
  runFor(0.5);
  utility().showRewardedIntertitial([&] { ++done; }, [&] { ++notDone; }, nullptr);
  runFor(2);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(notDone, 1);
}

}  // namespace
