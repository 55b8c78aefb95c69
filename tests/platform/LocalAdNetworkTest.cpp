#include "platform/LocalAdNetwork.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "support/EngineFixture.h"
#include "support/TempDir.h"

namespace {

using platform::AdError;
using platform::AdUnitBehaviour;
using platform::RewardOutcome;

class LocalAdNetworkTest : public testing_support::EngineTest {
 protected:
  LocalAdNetworkTest() : network(engine()) {}

  // Loads a rewarded ad of `id` and runs frames until it answers.
  std::shared_ptr<platform::RewardedAd> loadRewarded(const std::string& id) {
    std::shared_ptr<platform::RewardedAd> ad;
    network.loadRewarded(id, {}, [&](auto a, auto) { ad = a; });
    // One second is the limit here: a unit configured to load for longer gives null, just as one
    // that does not fill.
    runFor(1);
    return ad;
  }

  // Belongs to the derived fixture, so it is built after the engine it refers to and destroyed
  // before it.
  platform::LocalAdNetwork network;
};

TEST_F(LocalAdNetworkTest, InitialisationCompletesBetweenFramesAfterItsTime) {
  network.config().initSeconds = 0.5;
  bool done = false;
  network.initialize([&] { done = true; });
  EXPECT_FALSE(done);
  // 0.4 seconds is short of the configured 0.5, and the next 0.2 takes it past.
  runFor(0.4);
  EXPECT_FALSE(done);
  runFor(0.2);
  EXPECT_TRUE(done);
  EXPECT_TRUE(network.initialized());
}

TEST_F(LocalAdNetworkTest, FillLoadTimeAndErrorFollowTheAdUnit) {
  network.setBehaviour("full", AdUnitBehaviour{.loadSeconds = 1.0});
  // No load time is set, so the failure must arrive within the default one, before the check at
  // 0.5 seconds.
  network.setBehaviour("empty", AdUnitBehaviour{.fill = false, .error = "Nothing here."});
  std::shared_ptr<platform::InterstitialAd> full;
  std::optional<AdError> emptyError;
  network.loadInterstitial("full", {}, [&](auto ad, auto) { full = ad; });
  network.loadInterstitial("empty", {}, [&](auto ad, auto e) {
    EXPECT_EQ(ad, nullptr);
    emptyError = e;
  });
  runFor(0.5);
  EXPECT_EQ(full, nullptr);
  ASSERT_TRUE(emptyError);
  EXPECT_EQ(emptyError->message, "Nothing here.");
  // The total is now 1.1 seconds, past the 1.0 this unit takes.
  runFor(0.6);
  ASSERT_NE(full, nullptr);
  EXPECT_TRUE(full->canShowAd());
  // Requests are counted, not fills: the failed one is included.
  EXPECT_EQ(network.loadCount("interstitial"), 2u);
}

TEST_F(LocalAdNetworkTest, AnEmptyAdUnitIdNeverFills) {
  std::optional<AdError> error;
  network.loadInterstitial("", {}, [&](auto, auto e) { error = e; });
  runFor(1);
  ASSERT_TRUE(error);
  // The message must name the missing id as the cause, so it cannot be mistaken for an ordinary
  // lack of fill.
  EXPECT_NE(error->message.find("empty"), std::string::npos);
}

TEST_F(LocalAdNetworkTest, RequestsKeepTheirExtras) {
  network.loadRewarded("r", platform::AdRequest{{{"npa", "1"}}}, [](auto, auto) {});
  ASSERT_EQ(network.loads().size(), 1u);
  EXPECT_EQ(network.loads()[0].request.extras.at("npa"), "1");
}

// What the ad unit is set to do, what the viewer does, and when the reward should be heard in
// relation to the close.
struct ViewerCase {
  RewardOutcome outcome;
  // The viewer closes the ad by hand after one frame instead of letting its 2 seconds run out.
  bool closeEarly;
  bool rewardBeforeClose;  // the reward is heard in the frame of the close
  // When false, no reward may arrive at all and rewardBeforeClose is not looked at.
  bool rewardAtAll;
};
// Names the case in test listings.
void PrintTo(const ViewerCase& c, std::ostream* out) {
  *out << static_cast<int>(c.outcome) << (c.closeEarly ? " closed by the viewer" : "");
}

class ViewerTest : public LocalAdNetworkTest, public testing::WithParamInterface<ViewerCase> {};

// Plays one rewarded ad and notes each event with its frame number, for example closed@124, so
// that both the order and the distance in frames can be checked afterwards.
TEST_P(ViewerTest, RewardArrivesAsTheViewerBehaves) {
  const ViewerCase c = GetParam();
  network.setBehaviour("r",
                       AdUnitBehaviour{.loadSeconds = 0, .showSeconds = 2, .reward = c.outcome});
  auto ad = loadRewarded("r");
  ASSERT_NE(ad, nullptr);
  std::vector<std::string> heard;
  ad->opened.subscribe([&] { heard.push_back("opened"); });
  ad->closed.subscribe(
      [&] { heard.push_back("closed@" + std::to_string(engine().clock().frameCount())); });
  ad->show([&](platform::Reward) {
    heard.push_back("reward@" + std::to_string(engine().clock().frameCount()));
  });
  EXPECT_FALSE(ad->canShowAd());  // shown once only
  frame();
  ASSERT_TRUE(network.showing());
  EXPECT_EQ(network.showing()->kind, "rewarded");
  // One frame has passed, so the 2 seconds of showing are down by exactly one frame.
  EXPECT_NEAR(network.showing()->secondsLeft, 2 - kFrame, 1e-3);
  if (c.closeEarly) {
    // Closing by hand only requests the close; the event must not be raised inside this call but
    // on a later frame.
    network.closeShowing();
    EXPECT_TRUE(std::none_of(heard.begin(), heard.end(),
                             [](const std::string& h) { return h.rfind("closed", 0) == 0; }));
  }
  // Longer than the 2 seconds of showing, so the ad has ended by itself even where the viewer did
  // not close it.
  runFor(3);
  EXPECT_FALSE(network.showing());
  const uint64_t rewards = std::count_if(
      heard.begin(), heard.end(), [](const std::string& s) { return s.rfind("reward", 0) == 0; });
  EXPECT_EQ(rewards, c.rewardAtAll ? 1u : 0u);
  auto closed =
      std::find_if(heard.begin(), heard.end(), [](auto& s) { return s.rfind("closed", 0) == 0; });
  ASSERT_NE(closed, heard.end());
  if (c.rewardAtAll) {
    auto reward =
        std::find_if(heard.begin(), heard.end(), [](auto& s) { return s.rfind("reward", 0) == 0; });
    // Reads the number behind the @, so closed@124 gives 124.
    const auto frameOf = [](const std::string& s) {
      return std::stoull(s.substr(s.find('@') + 1));
    };
    if (c.rewardBeforeClose) {
      // Both iterators point into the same list, so the smaller one was heard first.
      EXPECT_LT(reward, closed);
      EXPECT_EQ(frameOf(*reward), frameOf(*closed));
    } else {
      // A late reward comes on the very next frame after the close, so game code must not treat
      // the close as proof that nothing was earned.
      EXPECT_EQ(frameOf(*reward), frameOf(*closed) + 1);
    }
  }
}

// Watching to the end earns the reward, and closing by hand forfeits it even on a unit set to
// Earned. ClosedEarly gives none without a viewer's action, and Late delivers after the close.
INSTANTIATE_TEST_SUITE_P(Outcomes, ViewerTest,
                         testing::Values(ViewerCase{RewardOutcome::Earned, false, true, true},
                                         ViewerCase{RewardOutcome::Earned, true, false, false},
                                         ViewerCase{RewardOutcome::ClosedEarly, false, false,
                                                    false},
                                         ViewerCase{RewardOutcome::Late, false, false, true}));

TEST_F(LocalAdNetworkTest, NotReadyAndFailingToShowAreTheirOwnAnswers) {
  network.setBehaviour("unready", AdUnitBehaviour{.ready = false});
  network.setBehaviour("broken", AdUnitBehaviour{.failToShow = true});
  // An unready unit still delivers an ad object, so a successful load does not prove that the ad
  // can be shown.
  EXPECT_FALSE(loadRewarded("unready")->canShowAd());
  auto broken = loadRewarded("broken");
  // This one claims to be showable and fails during show, so callers need to handle failedToShow
  // even after a positive check.
  ASSERT_TRUE(broken->canShowAd());
  std::optional<AdError> error;
  bool opened = false;
  broken->failedToShow.subscribe([&](AdError e) { error = e; });
  broken->opened.subscribe([&] { opened = true; });
  // A null reward callback is accepted here, as the failure travels through the event.
  broken->show(nullptr);
  frame();
  EXPECT_TRUE(error);
  EXPECT_FALSE(opened);
}

TEST_F(LocalAdNetworkTest, BannerIsVisibleOnceLoadedAndNeverAfterDestroy) {
  network.setBehaviour("b", AdUnitBehaviour{.loadSeconds = 0.5});
  auto shown = network.createBanner("b", platform::AdSize::Banner(), platform::AdPosition::Top);
  auto dropped = network.createBanner("b", platform::AdSize::MediumRectangle(),
                                      platform::AdPosition::BottomRight);
  int loadedEvents = 0;
  dropped->loaded.subscribe([&] { ++loadedEvents; });
  shown->loadAd({});
  dropped->loadAd({});
  frame();
  EXPECT_TRUE(network.visibleBanners().empty());
  // A load that completes after the destroy must neither raise loaded nor bring the banner on
  // screen; the event count below stays at zero.
  dropped->destroy();  // while its load is pending
  runFor(1);
  const auto visible = network.visibleBanners();
  ASSERT_EQ(visible.size(), 1u);
  EXPECT_EQ(visible[0].position, platform::AdPosition::Top);
  EXPECT_EQ(loadedEvents, 0);
}

// The requested width is kept, while the height depends on more than orientation: in portrait, 360
// gives 60 and 100 gives 50.
TEST_F(LocalAdNetworkTest, AdaptiveBannerSpansTheWidthAndFollowsTheOrientation) {
  const auto wide = network.adaptiveBannerSize(1280);
  EXPECT_EQ(wide.width, 1280);
  EXPECT_EQ(wide.kind, platform::AdSize::Kind::AnchoredAdaptive);
  EXPECT_EQ(wide.height, 90);
  network.setOrientation(platform::Orientation::Portrait);
  EXPECT_EQ(network.adaptiveBannerSize(360).height, 60);
  EXPECT_EQ(network.adaptiveBannerSize(100).height, 50);
}

TEST_F(LocalAdNetworkTest, VisibleBannersKeepTheirOwnPlacesAsOthersGo) {
  network.setBehaviour("b", AdUnitBehaviour{.loadSeconds = 0});
  using platform::AdPosition;
  auto gone = network.createBanner("b", platform::AdSize::Banner(), AdPosition::Top);
  auto left = network.createBanner("b", platform::AdSize::Banner(), AdPosition::TopLeft);
  // Dropping the last handle removes the first banner between the creation of the two others. The
  // place it frees must not shift them or be mixed up with theirs, and they are still listed in
  // creation order.
  gone.reset();
  auto right = network.createBanner("b", platform::AdSize::Banner(), AdPosition::TopRight);
  left->loadAd({});
  right->loadAd({});
  frame();
  const auto visible = network.visibleBanners();
  ASSERT_EQ(visible.size(), 2u);
  EXPECT_EQ(visible[0].position, AdPosition::TopLeft);
  EXPECT_EQ(visible[1].position, AdPosition::TopRight);
}

TEST_F(LocalAdNetworkTest, NativeAdsCarryAssetsOrFail) {
  // For a native unit, ready false means that the ad arrives without images, whereas fill false
  // means that no ad arrives.
  network.setBehaviour("bare", AdUnitBehaviour{.loadSeconds = 0, .ready = false});
  network.setBehaviour("none", AdUnitBehaviour{.fill = false});
  std::shared_ptr<platform::NativeAd> full, bare;
  bool failed = false;
  auto a = network.createNativeLoader(platform::SampleAdUnits::Native);
  auto b = network.createNativeLoader("bare");
  auto c = network.createNativeLoader("none");
  a->loaded.subscribe([&](auto ad) { full = ad; });
  b->loaded.subscribe([&](auto ad) { bare = ad; });
  c->failedToLoad.subscribe([&](AdError) { failed = true; });
  a->loadAd({});
  b->loadAd({});
  c->loadAd({});
  runFor(1);
  ASSERT_TRUE(full && bare);
  EXPECT_FALSE(full->headline().empty());
  EXPECT_EQ(full->images().size(), 1u);
  EXPECT_TRUE(bare->images().empty());
  EXPECT_TRUE(failed);
  auto& widget = engine().createObject("w");
  EXPECT_TRUE(full->registerIconImageObject(widget));
  // Registration depends on the object being active at the time of the call: the same object is
  // accepted first and refused once switched off.
  widget.setActive(false);
  EXPECT_FALSE(full->registerIconImageObject(widget));
}

TEST_F(LocalAdNetworkTest, AppStateChangesReachListenersBetweenFrames) {
  std::vector<platform::AppState> heard;
  network.appStateChanged.subscribe([&](platform::AppState s) { heard.push_back(s); });
  // Two changes within one frame are queued. Both must be heard in order, not just the final
  // state.
  network.setAppState(platform::AppState::Background);
  network.setAppState(platform::AppState::Foreground);
  EXPECT_TRUE(heard.empty());
  frame();
  EXPECT_EQ(heard, (std::vector{platform::AppState::Background, platform::AppState::Foreground}));
}

TEST_F(LocalAdNetworkTest, SampleUnitsFillWhateverTheDefault) {
  network.config().defaults.fill = false;
  // The sample ids ignore the default, which is set not to fill, while an ordinary id follows it
  // and gives null.
  EXPECT_NE(loadRewarded(platform::SampleAdUnits::Rewarded), nullptr);
  EXPECT_EQ(loadRewarded("some-real-id"), nullptr);
}

}  // namespace

namespace {

TEST_F(LocalAdNetworkTest, ShownCountsAdsThatCameOnScreenByKind) {
  network.setBehaviour("r", AdUnitBehaviour{.loadSeconds = 0, .showSeconds = 1});
  network.setBehaviour("broken", AdUnitBehaviour{.loadSeconds = 0, .failToShow = true});
  network.setBehaviour("empty", AdUnitBehaviour{.fill = false, .loadSeconds = 0});
  loadRewarded("r")->show(nullptr);
  // The ad counts as on screen as soon as show returns, with no frame in between.
  ASSERT_TRUE(network.showing());
  EXPECT_EQ(network.shownCount("rewarded"), 1u);
  // Lets the one-second ad end, because a second show while it is still up would be refused and
  // not counted.
  runFor(2);
  ASSERT_FALSE(network.showing());
  loadRewarded("r")->show(nullptr);
  loadRewarded("broken")->show(nullptr);
  runFor(2);
  EXPECT_EQ(network.shownCount("rewarded"), 2u) << "the count outlives the ads; a failed show "
                                                   "is not one";
  EXPECT_EQ(network.shownCount("interstitial"), 0u);

  // The unit name is shared with the rewarded ad, but counts are kept by kind, so this adds to the
  // banners only. The banner that does not fill is not counted.
  auto top = network.createBanner("r", platform::AdSize::Banner(), platform::AdPosition::Top);
  auto none = network.createBanner("empty", platform::AdSize::Banner(), platform::AdPosition::Top);
  top->loadAd({});
  none->loadAd({});
  frame();
  EXPECT_EQ(network.shownCount("banner"), 1u);
}

// What the network did, as a person reads it back from the data directory; a show asked for
// while another ad is on screen says so.
TEST_F(LocalAdNetworkTest, EveryLoadShowRewardAndCloseIsWrittenDown) {
  testing_support::TempDir dir{"r62-ads"};
  // Recording starts before the first request, so the loads are in the file as well.
  network.recordTo(dir.path() / platform::LocalAdNetwork::kEventsFile);
  network.setBehaviour("r", AdUnitBehaviour{.loadSeconds = 0, .showSeconds = 1});
  network.setBehaviour("i", AdUnitBehaviour{.loadSeconds = 0, .showSeconds = 1});
  network.setBehaviour("dry",
                       AdUnitBehaviour{.fill = false, .error = "No fill.", .loadSeconds = 0});
  std::shared_ptr<platform::InterstitialAd> inter;
  std::optional<AdError> refused;
  network.loadInterstitial("i", {}, [&](auto a, auto) { inter = a; });
  // Runs a second of frames, in which the interstitial requested above arrives too; both ads are
  // then in hand before either is shown.
  auto rewarded = loadRewarded("r");
  ASSERT_TRUE(inter && rewarded);
  inter->failedToShow.subscribe([&](AdError e) { refused = e; });
  rewarded->show([](platform::Reward) {});
  // The rewarded ad is still up, so this is refused with a message naming the kind and unit in the
  // way.
  inter->show();
  loadRewarded("dry");
  // Together with the second spent loading the dry unit, this outlasts the one-second ad, so its
  // reward and close are written before the file is read.
  runFor(2);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->message, "Another full-screen ad (rewarded r) is on screen.");
  std::ifstream in(dir.path() / "ad-events.jsonl");
  std::vector<nlohmann::json> lines;
  // One JSON object stands on each line, so the lines are parsed separately; a half-written one
  // would throw here.
  for (std::string line; std::getline(in, line);)
    lines.push_back(nlohmann::json::parse(line));
  // Looks for a matching line anywhere in the file, so the order of events is left open, and also
  // requires the time to be text.
  auto has = [&](const char* event, const char* unit, const char* outcome) {
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& l) {
      return l["event"] == event && l["unit"] == unit && l["outcome"] == outcome &&
             l["time"].is_string();
    });
  };
  EXPECT_TRUE(has("load", "i", "loaded"));
  EXPECT_TRUE(has("load", "dry", "failed"));
  EXPECT_TRUE(has("show", "r", "shown"));
  EXPECT_TRUE(has("show", "i", "failed"));
  EXPECT_TRUE(has("close", "r", "watched to the end"));
  EXPECT_TRUE(has("reward", "r", "earned"));
}

TEST(AdPositions, NamesReadBackAsTheirPosition) {
  using platform::AdPosition;
  // Writing a position as text and reading it back must give the same position, so a name changed
  // on one side alone fails here.
  for (AdPosition p :
       {AdPosition::Top, AdPosition::Bottom, AdPosition::TopLeft, AdPosition::TopRight,
        AdPosition::BottomLeft, AdPosition::BottomRight, AdPosition::Center})
    EXPECT_EQ(platform::adPositionFromString(platform::toString(p)), p);
  EXPECT_EQ(platform::toString(AdPosition::BottomRight), std::string("bottom-right"));
  // Matching is exact about case: a capitalised name is answered with no position and not with a
  // guess.
  EXPECT_EQ(platform::adPositionFromString("Top"), std::nullopt);
}

}  // namespace
