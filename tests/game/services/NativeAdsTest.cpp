/*
 * Follows a native-ad panel from activation to a filled, hidden or failed state. A test sets the
 * network's behaviour first, then builds the utility, starts the ads and makes the panel, because
 * the panel reacts to the state it finds when it wakes. Results are read from the panel's widgets,
 * the log, the network's load records and the event counts.
 */
#include "ServicesFixture.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/CSNativeAds.h"

namespace {

using platform::AdUnitBehaviour;
using services_test::ServicesTest;

class NativeAdsTest : public ServicesTest {
 protected:
  // A native-ad panel in the current scene, as a menu would hold it.
  game::CSNativeAds& makePanel(const std::string& id = "native-unit") {
    // Keeps the component asleep until the function returns, so it wakes with its unit id and its
    // widgets already in place.
    engine::Engine::ActivationHold hold(engine());
    auto& panel = engine().createObject("NativePanel");
    auto& ads = panel.addComponent<game::CSNativeAds>();
    ads.ZelmarNativeAdID = id;
    // The widgets are children of the panel, so hiding the panel hides them too.
    auto picture = [&](const char* name) {
      return engine::Handle<engine::Image>(
          engine().createObject(name, &panel).addComponent<engine::Image>());
    };
    auto text = [&](const char* name) {
      return engine::Handle<engine::Text>(
          engine().createObject(name, &panel).addComponent<engine::Text>());
    };
    ads.iconImage = picture("Icon");
    ads.AdChoices = picture("AdChoices");
    ads.BodyImage = picture("Image");
    ads.TitleText = text("Title");
    ads.BodyText = text("Body");
    ads.CallToActionText = text("CallToAction");
    ads.Store = text("Store");
    return ads;
  }
};

TEST_F(NativeAdsTest, BeforeInitialisationThePanelHidesForGood) {
  makeUtility();
  auto& ads = makePanel();
  frame();
  EXPECT_FALSE(ads.object().activeSelf());
  EXPECT_TRUE(said("Cannot Show Native Ads: Ad SDK Not Initialized."));
  // Starting the ads afterwards does not revive the panel. It gave up on its first frame, and the
  // load count of 0 shows that it never asked for an ad.
  initAds();
  runFor(1);
  EXPECT_FALSE(ads.object().activeSelf());
  EXPECT_EQ(network->loadCount("native"), 0u);
}

TEST_F(NativeAdsTest, ALoadedAdFillsAndRegistersThePanel) {
  makeUtility();
  initAds();
  auto& ads = makePanel();
  frame();
  // Still hidden after one frame because the load takes the fixture's default 0.1 s. The 0.3 s
  // that follow cover it.
  EXPECT_FALSE(ads.object().activeSelf());
  runFor(0.3);
  ASSERT_TRUE(ads.object().activeSelf());
  EXPECT_TRUE(said("Native ad loaded."));
  EXPECT_TRUE(said("NativeAdShown"));
  EXPECT_EQ(ads.TitleText->text, "Route 62 Test Ad");
  EXPECT_EQ(ads.CallToActionText->text, "Install");
  EXPECT_EQ(ads.Store->text, "Get it On Test Store For Free\nRating: 4.5/5");
  EXPECT_NE(ads.iconImage->sprite, nullptr);
  EXPECT_NE(ads.BodyImage->sprite, nullptr);
  EXPECT_FALSE(log().mentions("Error in"));
  EXPECT_FALSE(log().mentions("Failed to register"));
  // Hiding the panel also lets go of its ad, so nativeAd is null straight afterwards.
  ads.object().setActive(false);
  EXPECT_EQ(ads.nativeAd, nullptr);
}

TEST_F(NativeAdsTest, AnAdWithoutImagesStillFillsEverythingElse) {
  // With ready set to false the ad still loads, but its picture is missing. The picture step logs
  // an error and the steps for the texts go on to the end.
  network->setBehaviour("native-unit", AdUnitBehaviour{.loadSeconds = 0.1, .ready = false});
  makeUtility();
  initAds();
  auto& ads = makePanel();
  runFor(0.3);
  EXPECT_TRUE(said("Error in BodyIma.ge"));
  EXPECT_EQ(ads.BodyText->text, "A test ad served by the local ad network.");
  EXPECT_FALSE(ads.Store->text.empty());
  EXPECT_TRUE(said("NativeAd Done:"));
}

TEST_F(NativeAdsTest, AFailedLoadKeepsThePanelHiddenAndIsCounted) {
  // The error text given here comes back in the panel's log line, which ties the failure to this
  // unit.
  network->setBehaviour("native-unit", AdUnitBehaviour{.fill = false, .error = "none today"});
  makeUtility();
  initAds();
  auto& ads = makePanel();
  runFor(0.3);
  EXPECT_FALSE(ads.object().activeSelf());
  EXPECT_TRUE(said("Native ad failed to load: none today"));
  EXPECT_EQ(vantor->eventCount("NativeAdFailed"), 1u);
}

TEST_F(NativeAdsTest, TestModeUsesTheSampleUnit) {
  makeUtility();
  initAds();
  // Set before the panel is made, so that its load already sees test mode. The flag is static and
  // belongs to the class, not to one utility.
  game::CSUtility::EnableTestMode = true;
  makePanel("");
  runFor(0.3);
  // Stops the test when nothing was loaded, since back() on an empty list is undefined.
  ASSERT_EQ(network->loadCount("native"), 1u);
  EXPECT_EQ(network->loads().back().adUnitId, platform::SampleAdUnits::Native);
}

}  // namespace
