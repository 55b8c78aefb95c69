/*
 * Exercises the app-open ad from the splash screen to later returns to the app. Two clocks matter:
 * runFor plays frames, which drives loading, showing and the splash wait, while wait moves the
 * device clock, which the pause between ads and the expiry depend on. Tests that need an ad in
 * hand without showing it use a 9 s load, which outlasts the splash wait, and then bring the app
 * to the foreground. The backdrop, the log and the network's current view tell what happened.
 */
#include "ServicesFixture.h"

namespace {

using platform::AdUnitBehaviour;
using platform::AppState;
using services_test::ServicesTest;
using namespace std::chrono_literals;

class OpenAdTest : public ServicesTest {
 protected:
  // Adds an inactive backdrop as a child of the utility. This happens inside the scene builder,
  // before the first frame, so the opening sequence already finds it.
  game::CSUtility& makeWithBackdrop() {
    return makeUtility([](game::CSUtility& u) {
      u.GetValuesFromVantor = true;
      auto& bg = u.engine().createObject("OpenAdBG", &u.object());
      bg.setActive(false);
      u.OpenAdBG = bg;
    });
  }
};

TEST_F(OpenAdTest, LoadedDuringTheSplashItCoversTheLoadingMenu) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 1, .showSeconds = 2});
  makeWithBackdrop();
  // The ad needs 1 s to load, so 1.2 s is just past it: the backdrop is up, but the ad itself is
  // not on screen yet.
  runFor(1.2);
  EXPECT_TRUE(said("Open Ad ID: 1 Loaded."));
  EXPECT_TRUE(utility().OpenAdBG->activeSelf());
  frame();
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  runFor(0.3);
  ASSERT_TRUE(network->showing());
  EXPECT_EQ(network->showing()->kind, "app-open");
  EXPECT_TRUE(utility().isShowingOpenAd);
  // A second request while the ad is up is turned down with a log line and leaves the running view
  // alone.
  utility().showOpenAd();
  EXPECT_TRUE(said("Open Ad Not Available, Already Showing. Returning."));
  runFor(2);
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(utility().OpenAdBG->activeSelf());
  EXPECT_TRUE(said("Closed app open ad"));
  // The splash wait no longer switches scenes.
  runFor(6);
  // About 9.5 s have run by now (1.2 + 0.3 + 2 + 6), past the 7.2 s by which the next test sees
  // the wait switch scenes.
  EXPECT_FALSE(said("Scene Switched after Waiting for Ad."));
  // Several open ads are allowed: a fresh one loads.
  EXPECT_EQ(network->loadCount("app-open"), 2u);
}

TEST_F(OpenAdTest, LoadedAfterTheSplashWaitItIsHeldForTheNextReturn) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 9, .showSeconds = 1});
  makeWithBackdrop();
  // The wait ends before the 9 s load does. The 2.5 s further down bring the total to 9.7 s, so
  // the ad arrives when the menu is already open and is kept, not shown.
  runFor(7.2);
  EXPECT_TRUE(said("Scene Switched after Waiting for Ad."));
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  runFor(2.5);
  ASSERT_NE(utility().Openad, nullptr);
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(utility().OpenAdBG->activeSelf());

  // Moves the device clock without playing frames. The return is then far enough from the start
  // for an open ad to be allowed.
  wait(31s);
  network->setAppState(AppState::Background);
  network->setAppState(AppState::Foreground);
  frame();
  EXPECT_TRUE(said("Showing OpenAd on State Changed."));
  runFor(0.5);
  ASSERT_TRUE(network->showing());
  EXPECT_EQ(network->showing()->kind, "app-open");
}

TEST_F(OpenAdTest, NoOpenAdSoonAfterAnotherAdOrWhileOneIsOnScreen) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 9});
  network->setBehaviour("inter-low", AdUnitBehaviour{.loadSeconds = 0.1, .showSeconds = 2});
  makeWithBackdrop();
  initAds();
  runFor(10);
  ASSERT_NE(utility().Openad, nullptr);
  wait(31s);
  ASSERT_TRUE(utility().ShowInterestitial(nullptr));
  frame();
  network->setAppState(AppState::Foreground);  // the interstitial is on screen
  frame();
  // Of the four logged values, the third is true while the interstitial is on screen and false in
  // the later message. The second is false both times, so the closed interstitial still blocks the
  // ad 20 s on.
  EXPECT_TRUE(said("Cannot Show Open Ads on State Changed.true : false : true : true"));
  runFor(2.5);  // it closes
  wait(20s);
  network->setAppState(AppState::Foreground);
  frame();
  EXPECT_TRUE(said("Cannot Show Open Ads on State Changed.true : false : false : true"));
  EXPECT_FALSE(said("Showing OpenAd on State Changed."));
}

TEST_F(OpenAdTest, GivingUpOnLoadingLeavesTheSplash) {
  // The units have no behaviour of their own here, so the default refuses all three tiers in turn.
  // Afterwards the tier counter is back at 1, ready for a new round.
  network->config().defaults.fill = false;
  makeUtility([](game::CSUtility& u) {
    u.GetValuesFromVantor = true;
    u.UseTrippleIDs = true;
  });
  runFor(1);
  EXPECT_TRUE(said("Trying OpenAd No: 3"));
  EXPECT_TRUE(said("Tried 3 Open Ads None Available; Returning."));
  EXPECT_EQ(engine().scenes().activeName(), "MainMenu");
  EXPECT_EQ(utility().CurrentOpenAdID, 1);
}

TEST_F(OpenAdTest, AnExpiredAdIsNotShown) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 9});
  makeWithBackdrop();
  runFor(10);
  ASSERT_NE(utility().Openad, nullptr);
  // The ad is held but more than four hours old when it is requested. The refusal comes before the
  // backdrop is raised, which would otherwise cover the menu with no ad to close it.
  wait(std::chrono::hours(4));
  utility().showOpenAd();
  EXPECT_TRUE(said("Open Ad is not Available at the moment."));
  EXPECT_FALSE(utility().OpenAdBG->activeSelf());
}

TEST_F(OpenAdTest, BannersGoWhileTheOpenAdIsOnScreenAndComeBack) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 9, .showSeconds = 1});
  makeWithBackdrop();
  initAds();
  utility().ShowBanner(platform::AdSize::Banner(), platform::AdPosition::Top);
  runFor(10);
  ASSERT_EQ(network->visibleBanners().size(), 1u);
  wait(31s);
  network->setAppState(AppState::Foreground);
  runFor(0.4);
  ASSERT_TRUE(network->showing());
  EXPECT_TRUE(network->visibleBanners().empty());
  // Remembers that a banner was hidden for the ad. It is cleared once the banner is back, so a
  // later close does not act on an old value.
  EXPECT_TRUE(utility().CpClosedBannerWasBeingShown);
  runFor(1.5);
  EXPECT_EQ(network->visibleBanners().size(), 1u);
  EXPECT_FALSE(utility().CpClosedBannerWasBeingShown);
}

}  // namespace

namespace {

TEST_F(OpenAdTest, AReturnBeforeTheAdIsUpDoesNotPresentItTwice) {
  network->setBehaviour("open-high", AdUnitBehaviour{.loadSeconds = 9, .showSeconds = 2});
  makeWithBackdrop();
  runFor(10);
  ASSERT_NE(utility().Openad, nullptr);
  wait(31s);
  network->setAppState(AppState::Foreground);
  frame();
  EXPECT_TRUE(said("Showing OpenAd on State Changed."));
  // Back again inside the 0.2 s before the ad comes up.
  network->setAppState(AppState::Background);
  // The first return has already claimed the ad, though it is not on screen yet. This one must be
  // refused without dropping the ad or lowering the backdrop, as the checks below confirm.
  network->setAppState(AppState::Foreground);
  frame();
  EXPECT_TRUE(said("Open Ad Not Available, Already Showing. Returning."));
  runFor(0.5);
  ASSERT_TRUE(network->showing());
  EXPECT_FALSE(said("Failed to present the ad (reason: The ad has already been shown.) "));
  EXPECT_TRUE(utility().OpenAdBG->activeSelf());
  EXPECT_NE(utility().Openad, nullptr);
  runFor(2);
  EXPECT_FALSE(network->showing());
  EXPECT_FALSE(utility().OpenAdBG->activeSelf());
}

}  // namespace
