/*
 * Checks which of three callbacks answers a rewarded offer: reward, failure with a panel, or
 * neither. The fixture counts the calls, and a test compares the counts right after the request
 * and again after frames have run. A table of endings covers a watched ad, early closing, a late
 * reward, a failed show, an ad that is not ready and a network that was not started.
 */
#include "game/services/RewardedOffer.h"

#include <ostream>
#include <string>

#include "ServicesFixture.h"

namespace {

using platform::AdUnitBehaviour;
using services_test::ServicesTest;

// Has no behaviour; it only gives the offer an owner whose lifetime a test can end.
struct Owner : engine::Component {};

class RewardedOfferTest : public ServicesTest {
 protected:
  void SetUp() override {
    owner = &engine().createObject("Owner").addComponent<Owner>();
    panel = &engine().createObject("FailedRewardedAD");
    panel->setActive(false);
  }
  // The failure callback notes whether the panel was already active when it ran, because the order
  // matters: the panel opens first, then the extra action runs.
  void offer() {
    game::offerRewarded(
        owner, [this] { ++rewards; }, panel,
        [this] {
          failureSawPanel = panel->activeSelf();
          ++failures;
        },
        [this] { ++unanswered; });
  }

  Owner* owner = nullptr;
  engine::SceneObject* panel = nullptr;
  int rewards = 0, failures = 0, unanswered = 0;
  bool failureSawPanel = false;
};

TEST_F(RewardedOfferTest, TheRewardNeedsItsOwnerAliveWhenItPaysOut) {
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 1});
  makeUtility();
  initAds();
  offer();
  runFor(2);
  EXPECT_EQ(rewards, 1);

  // The first ad is used up, so another must be loaded. The 0.5 s cover its 0.1 s load.
  utility().loadRewardedVideoAds();
  runFor(0.5);
  offer();
  // Destroyed after the request but before the payout, so the count must stay at 1.
  engine().destroy(owner->object());
  runFor(2);
  EXPECT_EQ(rewards, 1) << "the owner went while the advertisement showed";
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(RewardedOfferTest, AnAdThatCannotShowOpensThePanelThenRunsTheExtraAction) {
  offer();  // no CSUtility at all
  EXPECT_EQ(failures, 0);

  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .ready = false});
  makeUtility();
  initAds();
  offer();
  // Checked before a frame has run: an ad that is not ready is answered inside the request itself.
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(failureSawPanel);
  runFor(1);
  EXPECT_EQ(rewards, 0);
}

// Every way an offer can end gives exactly one of the three answers, and the "neither" answer
// comes no sooner than the view has ended.
struct Ending {
  const char* name;
  AdUnitBehaviour behaviour;
  bool startAds;  // the consent answer started the ad network
  // Expected calls per callback once the view is over. Each row adds up to 1.
  int rewards, failures, unanswered;
  bool unansweredAtOnce;  // inside the request, before any frame
  // Lets the test framework print the row's name instead of its raw bytes.
  friend void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }
};

class RewardedOfferEnding : public RewardedOfferTest, public testing::WithParamInterface<Ending> {};

TEST_P(RewardedOfferEnding, GivesOneAnswer) {
  const Ending& e = GetParam();
  network->setBehaviour("rewarded-low", e.behaviour);
  makeUtility();
  if (e.startAds) initAds();
  offer();
  // For a row such as FailsToShow the count is 0 here and 1 after the 2 s below. NetworkNotStarted
  // already has its 1.
  EXPECT_EQ(unanswered, e.unansweredAtOnce ? e.unanswered : 0);
  runFor(2);
  EXPECT_EQ(rewards, e.rewards);
  EXPECT_EQ(failures, e.failures);
  EXPECT_EQ(unanswered, e.unanswered);

  // A later request answers for itself: the first view's "neither" does not run again.
  if (!e.startAds) return;
  network->setBehaviour("rewarded-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 0.5});
  utility().loadRewardedVideoAds();
  runFor(0.5);
  // Compared with a snapshot, not with 0, because the first view may have counted. After
  // ClosedEarly it is 1 and must still be 1 when the second, fully watched ad ends.
  const int before = unanswered;
  offer();
  runFor(1.5);
  EXPECT_EQ(unanswered, before);
}

// LateReward expects the "neither" answer and no reward: a payout that arrives after the view has
// closed no longer counts. The last argument turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, RewardedOfferEnding,
    testing::Values(
        Ending{"Watched", {.loadSeconds = 0.1, .showSeconds = 0.5}, true, 1, 0, 0, false},
        Ending{"ClosedEarly",
               {.loadSeconds = 0.1,
                .showSeconds = 0.5,
                .reward = platform::RewardOutcome::ClosedEarly},
               true,
               0,
               0,
               1,
               false},
        Ending{"LateReward",
               {.loadSeconds = 0.1, .showSeconds = 0.5, .reward = platform::RewardOutcome::Late},
               true,
               0,
               0,
               1,
               false},
        Ending{"FailsToShow", {.loadSeconds = 0.1, .failToShow = true}, true, 0, 0, 1, false},
        Ending{"NotReady", {.loadSeconds = 0.1, .ready = false}, true, 0, 1, 0, false},
        Ending{"NetworkNotStarted", {.loadSeconds = 0.1}, false, 0, 0, 1, true}),
    [](const testing::TestParamInfo<Ending>& p) { return std::string(p.param.name); });

}  // namespace
