/*
 * Fills a panel of ordinary widgets with the parts of one native ad and registers those widgets
 * with the ad network. start() sends the request when the ads are initialised and then hides the
 * panel; the loaded handler stores the ad, raises nativeAdLoaded and switches the panel on. The
 * per-frame step calls showNativeAd(), which acts only while that flag is up and lowers it at
 * once, so one loaded ad is laid out once. Filling comes before registering, and a failed step
 * costs only itself. onDisable() gives the ad back to the network.
 */
#include "game/services/CSNativeAds.h"

#include <functional>
#include <sstream>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "game/services/CSUtility.h"
#include "game/services/ImageTexture.h"
#include "platform/Platform.h"

namespace game {

namespace {

// A widget the panel was not given counts as a failed step, like a missing asset.
template <class T>
T& need(const engine::Handle<T>& widget) {
  // Thrown rather than returned, so that the surrounding guarded step ends here and logs its own
  // line.
  if (!widget) throw std::runtime_error("the widget is not set");
  return *widget;
}

// The whole of an ad asset as a picture.
std::shared_ptr<engine::Sprite> picture(const std::shared_ptr<const platform::Image>& asset,
                                        const char* what) {
  if (!asset) throw std::runtime_error(std::string("the ad has no ") + what);
  return std::make_shared<engine::Sprite>(what, toTexture(*asset, what));
}

}  // namespace

// Messages are dropped when no utility object exists, so the panel also works in a scene without
// one.
void CSNativeAds::log(const std::string& msg) {
  if (CSUtility* u = CSUtility::Instance()) u->log(msg);
}

void CSNativeAds::start() {
  CSUtility* utility = CSUtility::Instance();
  if (utility != nullptr && utility->AdsSDKInitialized)
    RequestNativeAd();
  else
    log("Cannot Show Native Ads: Ad SDK Not Initialized.");
  // Hides the panel whether or not a request went out; HandleNativeAdLoaded is what switches it on
  // again.
  object().setActive(false);
}

void CSNativeAds::RequestNativeAd() {
  // Comes before the empty check, so test mode can request an ad even where no ID was configured.
  if (CSUtility::EnableTestMode) ZelmarNativeAdID = platform::SampleAdUnits::Native;
  if (ZelmarNativeAdID.empty()) {
    log("No Native Ad ID is configured. Cannot request Native Ads.");
    return;
  }
  // Held in a member because the answer comes later, after this method has returned.
  loader_ = platform::adNetwork(engine()).createNativeLoader(ZelmarNativeAdID);
  loader_->loaded.subscribe(*this, [this](std::shared_ptr<platform::NativeAd> ad) {
    HandleNativeAdLoaded(std::move(ad));
  });
  loader_->failedToLoad.subscribe(*this,
                                  [this](platform::AdError e) { HandleNativeAdFailedToLoad(e); });
  // Both handlers are subscribed before the load starts, so an early answer still finds them.
  loader_->loadAd(platform::AdRequest{});
}

void CSNativeAds::HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad) {
  log("Native ad loaded.");
  // The ad and its flag are set before the panel is switched on, so the first step that runs finds
  // both.
  nativeAd = std::move(ad);
  nativeAdLoaded = true;
  object().setActive(true);
}

// Leaves the panel hidden and does not ask again.
void CSNativeAds::HandleNativeAdFailedToLoad(const platform::AdError& error) {
  log("Native ad failed to load: " + error.message);
  if (CSUtility* u = CSUtility::Instance()) u->logSimpleEvent("NativeAdFailed");
}

void CSNativeAds::showNativeAd() {
  if (!nativeAdLoaded) return;
  log("NativeAd: Showing NativeAd.");
  // Lowered before any step runs, so a failing step is not repeated every frame.
  nativeAdLoaded = false;
  platform::NativeAd& ad = *nativeAd;
  // Each step stands alone: a missing asset or widget logs its line and the next step runs.
  auto guarded = [this](const std::string& onError, bool withMessage,
                        const std::function<void()>& fn) {
    // Without a message only the fixed text is logged. With one the reason is appended: a missing
    // logo gives "Error in AdChoices: the ad has no ad-choices logo".
    try {
      fn();
    } catch (const std::exception& e) {
      log(withMessage ? onError + e.what() : onError);
    }
  };
  // A registration the network refuses logs its own line.
  auto registered = [this](bool accepted, const char* refusedLine) {
    // Covers a refusal reported as false; a missing widget throws instead and is logged by
    // guarded.
    if (!accepted) log(refusedLine);
  };
  guarded("Error in IconTexture", false,
          [&] { need(iconImage).sprite = picture(ad.icon(), "icon"); });
  // The three texts share one step: if TitleText is not set, the body and the call to action stay
  // unfilled too.
  guarded("Error in HeadlineText", false, [&] {
    need(TitleText).text = ad.headline();
    need(BodyText).text = ad.body();
    need(CallToActionText).text = ad.callToAction();
  });
  guarded("Error in BodyIma.ge", false, [&] {
    // Listed before the picture is fetched: at(0) throws when the ad has no images, and the object
    // is then still registered below.
    bodyImagesList.push_back(&need(BodyImage).object());
    need(BodyImage).sprite = picture(ad.images().at(0), "image");
  });
  guarded("Error in AdChoices: ", true,
          [&] { need(AdChoices).sprite = picture(ad.adChoicesLogo(), "ad-choices logo"); });
  guarded("Error in Store and Price.", true, [&] {
    // A stream prints a rating of 4.5 as "4.5", where std::to_string would give "4.500000".
    std::ostringstream rating;
    rating << ad.starRating();
    need(Store).text =
        "Get it On " + ad.store() + " For " + ad.price() + "\nRating: " + rating.str() + "/5";
  });
  guarded("Error in Register Icon", false, [&] {
    registered(ad.registerIconImageObject(need(iconImage).object()),
               "NativeAd: Failed to register Icon Image.");
  });
  guarded("Error in Register Title Text: ", true, [&] {
    registered(ad.registerHeadlineTextObject(need(TitleText).object()),
               "NativeAd: Failed to register TitleText.");
  });
  guarded("Error in Register Body Text", false, [&] {
    registered(ad.registerBodyTextObject(need(BodyText).object()),
               "NativeAd: Failed to register BodyText.");
  });
  guarded("Error in Register CallToActionText", false, [&] {
    registered(ad.registerCallToActionObject(need(CallToActionText).object()),
               "NativeAd: Failed to register CallToActionText.");
  });
  guarded("Error in Register BodyImage", false, [&] {
    // The list is empty when BodyImage was not set, because need() threw before anything was
    // added.
    if (bodyImagesList.empty()) throw std::runtime_error("no image objects");
    ad.registerImageObjects(bodyImagesList);
  });
  guarded("Error in Register AdChoices", false, [&] {
    registered(ad.registerAdChoicesLogoObject(need(AdChoices).object()),
               "NativeAd: Failed to register AdChoices.");
  });
  guarded("Error in Register Store", false, [&] { ad.registerStoreObject(need(Store).object()); });
  log("NativeAd Done:");
  log("NativeAdShown");
}

void CSNativeAds::onDisable() {
  if (!nativeAd) return;
  // Gone with its parent or its own switch: the panel itself is switched off too.
  if (object().activeSelf() && !object().destroyQueued()) object().setActive(false);
  // The ad is told to release its resources before this reference goes, since other holders of the
  // shared pointer could keep the object itself alive.
  nativeAd->destroy();
  nativeAd.reset();
}

}  // namespace game
