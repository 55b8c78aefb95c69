// The banner and the big banner of CSUtility.
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "game/services/CSUtility.h"
#include "platform/Platform.h"

namespace game {

namespace {

// Maps a retry tier to an ad id: 1 gives high, 2 gives med, and 3 or anything else gives low, so
// an unexpected tier still yields an id. The result refers to one of the arguments, which must
// outlive its use; both callers pass members.
const std::string& bannerTierId(int32_t tier, const std::string& high, const std::string& med,
                                const std::string& low) {
  if (tier == 1) return high;
  if (tier == 2) return med;
  return low;
}

}  // namespace

// Removes this object's handlers for the four events that attachBannerEvents subscribes. It runs
// before destroy() in the show and hide methods, so a view being replaced or taken down cannot go
// on to change the state of its successor.
void CSUtility::detach(platform::BannerView& view) {
  view.loaded.unsubscribeOwner(this);
  view.failedToLoad.unsubscribeOwner(this);
  view.opened.unsubscribeOwner(this);
  view.closed.unsubscribeOwner(this);
}

// Both banners share these handlers. The flag is captured by value and selects the state, texts
// and show method that an event applies to.
void CSUtility::attachBannerEvents(platform::BannerView& view, bool big) {
  view.loaded.subscribe(*this, [this, big] {
    log(big ? "BigBannerHandleAdLoaded event received" : "BannerHandleAdLoaded event received");
    // A load that finishes after the game hid the banner takes it down again.
    bool& hideSent = big ? bigBannerHideCallSent : bannerHideCallSent;
    if (hideSent) {
      big ? hideBigBanner() : hideBanner();
      hideSent = false;
    }
  });
  view.failedToLoad.subscribe(*this, [this, big](platform::AdError e) { onBannerFailed(big, e); });
  view.opened.subscribe(*this, [this, big] {
    log(big ? "BigBannerHandleAdOpened event received" : "BannerHandleAdOpened event received");
  });
  view.closed.subscribe(*this, [this] { log("BannerHandleAdClosed event received"); });
}

void CSUtility::onBannerFailed(bool big, const platform::AdError& error) {
  log(std::string(big ? "BigBannerHandleFailedToReceiveAd event received with message: "
                      : "BannerHandleFailedToReceiveAd event received with message: ") +
      error.message);
  // Without the three ids only the low one is requested, so there is nothing to fall back to and
  // the failure ends here.
  if (!UseTrippleIDs) {
    log(big ? "Tripple Ads Not Enabled. Discontinuing BigBanner Ads"
            : "Tripple Ads Not Enabled. Discontinuing Banner Ads");
    logSimpleEvent(big ? "BigBanerFailedtoLoad" : "SDK_BannerFailedtoLoad");
    return;
  }
  log("Starting Tripple Ads Configuration.    ");
  int32_t& tier = big ? currentBigBannerID : currentBannerID;
  // The tier has to advance before the show call, which picks its id from it. Starting at 1, the
  // first failure retries with 2 and the second with 3; the third makes it 4, which ends the round
  // and puts it back to 1.
  ++tier;
  if (tier < 4) {
    if (big)
      showBigBanner(CurrentBigBannerPosition);
    else
      ShowBanner(CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
    log((big ? "Showing BigBanner No." : "Showing Banner No.") + std::to_string(tier));
    return;
  }
  tier = 1;
  log(big ? "Tried 3 BigBanners, None Available." : "Tried 3 Banners, None Available.");
  logSimpleEvent(big ? "SDK_3_B_BanerFailtoLoad" : "SDK_3_BannerFailtoLoad");
}

void CSUtility::ShowBanner(AdSize adSize, AdPosition bannerPosition) {
  bannerHideCallSent = false;
  if (!AdsSDKInitialized) {
    bannerCalledBeforeInit = true;
    log("SDK is not Initialized. Make sure you have called init funtion.");
    return;
  }
  bannerBeingShown = true;
  // Size and position are recorded before the promotion check, so a restore after the promotion
  // uses the latest request and not the one that was closed.
  CurrentSimpleBannerSize = adSize;
  CurrentSimpleBannerPosition = bannerPosition;
  if (CPisBeingShown) {
    log("CP Being shown cannot show Banner.");
    return;
  }
  // The adaptive size replaces the requested one and is worked out again on each call, so a retry
  // or restore follows the current screen width.
  if (isBannerAdaptive)
    CurrentSimpleBannerSize =
        network().adaptiveBannerSize(engine().service<engine::Screen>().width());
  if (SimplebannerView) {
    detach(*SimplebannerView);
    SimplebannerView->destroy();
  }
  // Tier 3 selects the low id. It is set on each call because hideBanner puts the tier back to 1,
  // which would select the high id.
  if (!UseTrippleIDs) currentBannerID = 3;
  const std::string& id =
      bannerTierId(currentBannerID, SimpleBannerIdHigh, SimpleBannerIdMed, SimpleBannerIdLow);
  SimplebannerView =
      network().createBanner(id, CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
  SimpleBannerRequest = platform::AdRequest{};
  // Handlers go on before loadAd, so an outcome reported straight away is not missed.
  attachBannerEvents(*SimplebannerView, false);
  SimplebannerView->loadAd(SimpleBannerRequest);
}

// Follows the same steps as ShowBanner, but the size is fixed to the medium rectangle, so a retry
// or restore needs only the remembered position.
void CSUtility::showBigBanner(AdPosition bigBannerPosition) {
  bigBannerHideCallSent = false;
  CurrentBigBannerPosition = bigBannerPosition;
  if (!AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  BigbannerBeingShown = true;
  if (CPisBeingShown) {
    log("CP Being shown cannot show BigBanner.");
    return;
  }
  if (BigBannerView) {
    detach(*BigBannerView);
    BigBannerView->destroy();
  }
  if (!UseTrippleIDs) currentBigBannerID = 3;
  const std::string& id =
      bannerTierId(currentBigBannerID, BigBannerIdHigh, BigBannerIdMed, BigBannerIdLow);
  BigBannerView = network().createBanner(id, AdSize::MediumRectangle(), CurrentBigBannerPosition);
  BigBannerRequest = platform::AdRequest{};
  attachBannerEvents(*BigBannerView, true);
  BigBannerView->loadAd(BigBannerRequest);
}

// Can be called with no view present: the flags are still cleared, and only the teardown is
// skipped.
void CSUtility::hideBanner() {
  bannerHideCallSent = true;
  bannerBeingShown = false;
  // A banner asked for before initialisation and hidden since is no longer due.
  bannerCalledBeforeInit = false;
  if (SimplebannerView) {
    detach(*SimplebannerView);
    SimplebannerView->destroy();
    currentBannerID = 1;
    SimplebannerView.reset();
    log("Hiding BannerAds");
  }
}

void CSUtility::hideBigBanner() {
  bigBannerHideCallSent = true;
  BigbannerBeingShown = false;
  if (BigBannerView) {
    detach(*BigBannerView);
    BigBannerView->destroy();
    currentBigBannerID = 1;
    BigBannerView.reset();
    log("Hiding BigBannerAds: ");
  }
}

// Notes which banners were wanted and then hides them. The note is a separate flag because hiding
// clears the being-shown flag. A second call before the restore finds nothing shown and leaves the
// earlier notes intact.
void CSUtility::takeDownBannersForFullScreen() {
  if (bannerBeingShown) {
    CpClosedBannerWasBeingShown = true;
    hideBanner();
  }
  if (BigbannerBeingShown) {
    CpClosedBigBannerWasBeingShown = true;
    hideBigBanner();
  }
}

// Brings back what takeDownBannersForFullScreen closed, using the remembered placement.
// CPisBeingShown must already be false here: the show methods return early while it is set, and
// the note has been cleared by then.
void CSUtility::restoreBannersAfterFullScreen() {
  if (CpClosedBannerWasBeingShown) {
    CpClosedBannerWasBeingShown = false;
    ShowBanner(CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
  }
  if (CpClosedBigBannerWasBeingShown) {
    CpClosedBigBannerWasBeingShown = false;
    showBigBanner(CurrentBigBannerPosition);
  }
}

}  // namespace game
