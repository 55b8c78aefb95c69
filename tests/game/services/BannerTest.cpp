/*
 * Drives the banner calls of the ad utility against a simulated ad network and checks which
 * banners end up visible, where, and with which log lines and events. Unit behaviours are set
 * before the utility is made; show and hide calls then come before or after initAds, depending on
 * the case. Loads take simulated time, so the tests run frames between a request and the check of
 * its result.
 */
#include "ServicesFixture.h"

namespace {

using platform::AdPosition;
using platform::AdSize;
using platform::AdUnitBehaviour;
using services_test::ServicesTest;

class BannerTest : public ServicesTest {
 protected:
  // Reduces the visible banners to their unit ids, in the network's order, so that one comparison
  // checks both which are up and that no others are.
  std::vector<std::string> visibleIds() {
    std::vector<std::string> ids;
    for (const auto& b : network->visibleBanners())
      ids.push_back(b.adUnitId);
    return ids;
  }
};

TEST_F(BannerTest, ABannerAskedForBeforeInitialisationIsShownOnCompletion) {
  makeUtility();
  int initCallbacks = 0;
  utility().ShowBanner(AdSize::Banner(), AdPosition::Bottom);
  EXPECT_TRUE(utility().bannerCalledBeforeInit);
  EXPECT_TRUE(said("SDK is not Initialized. Make sure you have called init funtion."));
  utility().showBigBanner(AdPosition::BottomRight);  // dropped: nothing remembers it
  utility().SDKInitSuccessCallback = [&] { ++initCallbacks; };
  // Half a second without initialisation shows that the early request waits for initAds and not
  // merely for time to pass.
  runFor(0.5);
  EXPECT_TRUE(network->visibleBanners().empty());
  initAds();
  const auto visible = network->visibleBanners();
  // One banner and not two: the big banner asked for early is not replayed.
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].adUnitId, "banner-low");
  EXPECT_EQ(visible[0].position, AdPosition::Top);  // initCSUtility stored Top last
  EXPECT_FALSE(utility().bannerCalledBeforeInit);
  EXPECT_EQ(initCallbacks, 1);
}

// The hide has no banner to take down yet; it has to clear the remembered request, or initAds
// would show it.
TEST_F(BannerTest, AHideBeforeInitialisationCancelsTheEarlyRequest) {
  makeUtility();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  utility().hideBanner();
  initAds();
  EXPECT_TRUE(network->visibleBanners().empty());
}

TEST_F(BannerTest, AHideDuringAPendingLoadLeavesNoBanner) {
  // A load of one second is still pending when the hides come at 0.5 s. The two further seconds
  // carry the run past the moment when the load would have finished.
  network->setBehaviour("banner-low", AdUnitBehaviour{.loadSeconds = 1});
  network->setBehaviour("bigbanner-low", AdUnitBehaviour{.loadSeconds = 1});
  makeUtility();
  initAds();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  utility().showBigBanner(AdPosition::BottomRight);
  runFor(0.5);
  utility().hideBanner();
  utility().hideBigBanner();
  EXPECT_TRUE(said("Hiding BannerAds"));
  EXPECT_TRUE(said("Hiding BigBannerAds: "));
  runFor(2);
  EXPECT_TRUE(network->visibleBanners().empty());
  EXPECT_FALSE(utility().bannerBeingShown);
}

TEST_F(BannerTest, ShowingAgainReloadsInPlace) {
  makeUtility();
  initAds();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  runFor(0.3);
  // Only the position differs from the first request. A banner left standing beside its
  // replacement would make the count two.
  utility().ShowBanner(AdSize::Banner(), AdPosition::TopLeft);
  runFor(0.3);
  const auto visible = network->visibleBanners();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].position, AdPosition::TopLeft);
}

TEST_F(BannerTest, TripleIdsRetryEachTierThenGiveUp) {
  // Nothing fills except the third big banner id, so the plain banner runs through all its ids and
  // fails while the big one succeeds on its last try.
  network->config().defaults.fill = false;
  network->setBehaviour("bigbanner-low", AdUnitBehaviour{.loadSeconds = 0.1});
  makeUtility([](game::CSUtility& u) { u.UseTrippleIDs = true; });
  initAds();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  utility().showBigBanner(AdPosition::BottomRight);
  runFor(1);
  EXPECT_EQ(visibleIds(), std::vector<std::string>{"bigbanner-low"});
  EXPECT_TRUE(said("Showing BigBanner No.3"));
  EXPECT_TRUE(said("Tried 3 Banners, None Available."));
  EXPECT_EQ(vantor->eventCount("SDK_3_BannerFailtoLoad"), 1u);
  // After the third failure the counter stands at 1, not at 3.
  EXPECT_EQ(utility().currentBannerID, 1);
  EXPECT_EQ(network->loadCount("banner"), 6u);  // 3 banner + 3 big banner tiers
}

TEST_F(BannerTest, WithoutTripleIdsAFailureIsFinal) {
  network->config().defaults.fill = false;
  makeUtility();
  initAds();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  utility().showBigBanner(AdPosition::BottomRight);
  runFor(1);
  EXPECT_EQ(vantor->eventCount("SDK_BannerFailedtoLoad"), 1u);
  EXPECT_EQ(vantor->eventCount("BigBanerFailedtoLoad"), 1u);
  // One load for each of the two banners, against six when the three ids are in use.
  EXPECT_EQ(network->loadCount("banner"), 2u);
}

TEST_F(BannerTest, AdaptiveSizeReplacesTheCallersAndIsKeptForRetries) {
  makeUtility([](game::CSUtility& u) { u.isBannerAdaptive = true; });
  initAds();
  utility().ShowBanner(AdSize::Banner(), AdPosition::Top);
  runFor(0.3);
  const auto visible = network->visibleBanners();
  ASSERT_EQ(visible.size(), 1u);
  // The caller asked for the plain banner size; the adaptive setting overrides it, and the stored
  // size is the replacement and not the argument.
  EXPECT_EQ(visible[0].size.kind, AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(visible[0].size.width, 1280);
  EXPECT_EQ(utility().CurrentSimpleBannerSize, visible[0].size);
}

}  // namespace
