// Interstitials, rewarded ads and rewarded interstitials of CSUtility.
#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "game/services/CSUtility.h"
#include "platform/Platform.h"

namespace game {

namespace {

// Picks an id for tiers 1 to 3 and lets the caller decide what other tiers give through the last
// argument. It returns a reference to one of its arguments, so these must stay alive until the
// result is used.
const std::string& tierId(int32_t tier, const std::string& high, const std::string& med,
                          const std::string& low, const std::string& outside) {
  switch (tier) {
    case 1:
      return high;
    case 2:
      return med;
    case 3:
      return low;
    default:
      return outside;
  }
}

// Covers a load callback that brings neither an ad nor an error, where reading the message
// directly would be undefined.
std::string errorText(const std::optional<platform::AdError>& error) {
  return error ? error->message : "no ad and no error";
}

}  // namespace

// Built anew for each load, so a changed consent value reaches the next request but not an ad
// already loaded. The value is sent as text: "0" with consent, "1" without.
platform::AdRequest CSUtility::fullScreenRequest() const {
  return platform::AdRequest{{{"npa", _Consent ? "0" : "1"}}};
}

// Drops this object's handlers from the events common to full-screen ads. showOpenAd relies on it
// to avoid subscribing twice to the same ad.
void CSUtility::detach(platform::FullScreenAd& ad) {
  ad.opened.unsubscribeOwner(this);
  ad.closed.unsubscribeOwner(this);
  ad.impression.unsubscribeOwner(this);
  ad.clicked.unsubscribeOwner(this);
  ad.failedToShow.unsubscribeOwner(this);
  ad.paid.unsubscribeOwner(this);
}

// ---- Time gate.

bool CSUtility::canShowInterBecauseOfTimeCheck() {
  const double seconds = std::chrono::duration<double>(now() - lastAdShownTime).count();
  std::ostringstream line;
  line << "LastAdShow Time: " << seconds << "/" << adTimerInter;
  log(line.str());
  // The comparison is strict: with adTimerInter at 30, an elapsed time of exactly 30 seconds is
  // still too early. Both the opening and the closing of an ad restart the measurement.
  return seconds > adTimerInter;
}

// ---- Interstitial.

void CSUtility::loadInterestitials() {
  // Releases the previous ad before its replacement is requested. The method also runs for each
  // retry and after each close, so an earlier ad may still be held here.
  if (interstitial) interstitial->destroy();
  static const std::string kNoId;
  std::string id;
  if (UseTrippleIDs) {
    id =
        tierId(currrentInterID, InterestitialIdHigh, InterestitialIdMed, InterestitialIdLow, kNoId);
  } else {
    // Without the three ids the low one is used alone, and the tier is set to match it.
    currrentInterID = 3;
    id = InterestitialIdLow;
  }
  Interrequest = fullScreenRequest();
  network().loadInterstitial(
      id, Interrequest,
      whileAlive([this](std::shared_ptr<platform::InterstitialAd> ad,
                        std::optional<platform::AdError> error) {
        // The ad is stored before its events are attached, and success needs both an ad and no
        // error. Other combinations are handled as a failed load.
        if (ad && !error) {
          interstitial = ad;
          log("InterHandleAdLoaded event received");
          attachInterstitialEvents(*ad);
          return;
        }
        log("InterHandleAdFailedToLoad event received with message: " + errorText(error));
        if (!UseTrippleIDs) {
          log("Tripple IDs not enabled. Cannot move Forward.");
          return;
        }
        log("Starting Tripple Ads Configuration.");
        // The tier moves on before the new load, which reads it. From 1, two failures lead to
        // tiers 2 and 3; a third gives 4, which ends the round and resets to 1, so failures cannot
        // cause endless loading.
        ++currrentInterID;
        if (currrentInterID == 4) {
          currrentInterID = 1;
          log("Tried 3 Inters, None Available.");
          log("Not Loading Inters Any More.");
          logSimpleEvent("SDK_3_InterFailtoLoad");
        } else {
          loadInterestitials();
          log("Loading Inter No." + std::to_string(currrentInterID));
        }
      }));
}

// Subscribes to a freshly loaded ad. Each load brings a new object, so this has to run again for
// each one.
void CSUtility::attachInterstitialEvents(platform::InterstitialAd& ad) {
  ad.opened.subscribe(*this, [this] {
    log("InterHandleAdOpening event received");
    lastAdShownTime = now();
    AdShowingAtTheMoment = true;
  });
  ad.closed.subscribe(*this, [this] {
    log("InterHandleAdClosed event received");
    lastAdShownTime = now();
    // The next round starts from the high id again, so this reset has to come before the load that
    // reads it.
    currrentInterID = 1;
    loadInterestitials();
    AdShowingAtTheMoment = false;
    // Only a flag is raised here; the stored callback is not run inside the ad's own event.
    if (InterAdClosedCallBack) CallInterAdClosedEvent = true;
  });
  ad.impression.subscribe(*this, [this] { log("InterHandleAdImpression event received"); });
  ad.clicked.subscribe(*this, [this] { log("InterHandleAdClicked event received"); });
  ad.failedToShow.subscribe(*this, [this](platform::AdError e) {
    log("InterHandleAdFailedToShow event received with message: " + e.message);
  });
  ad.paid.subscribe(*this, [this](platform::AdValue v) {
    log("Inter Ad Paid: " + v.currencyCode + " " + std::to_string(v.valueMicros));
  });
}

// Tries a network interstitial or a promotion, after the checks for initialisation and elapsed
// time. Which one comes first depends on whether an interstitial is loaded and on how many have
// been shown since the last promotion.
bool CSUtility::ShowInterestitial(std::function<void()> InterestitialAdClosedEvent) {
  // A null argument keeps the stored callback. That matters when showCPAd calls back with null:
  // the original caller's callback must survive the detour.
  if (InterestitialAdClosedEvent) InterAdClosedCallBack = std::move(InterestitialAdClosedEvent);
  if (!AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init funtion.");
    return false;
  }
  if (!canShowInterBecauseOfTimeCheck()) {
    log("Cannot Show Ads because of time.");
    return false;
  }
  // Reached after showCPAd has given up. The flag is cleared at once so it affects one attempt
  // only, and this branch never calls showCPAd, which is what stops the two methods from looping.
  if (cpHasFailed) {
    cpHasFailed = false;
    log("CP has Failed trying to show other Ad");
    if (interstitial && interstitial->canShowAd()) {
      interstitial->show();
      ++adCounter;
      return true;
    }
    log("Inter Ad Failed to Show.");
    // With no ad ready, a new round of loading starts from the high id, so a later request may
    // find one.
    currrentInterID = 1;
    loadInterestitials();
    return false;
  }
  // The promotion stands in for the missing ad. If it cannot be shown either, showCPAd returns
  // through the branch above, which starts a load.
  if (!interstitial) {
    log("InterAd is Null or No InterAd availebl at the moment.");
    showCPAd();
    return true;
  }
  // A count of 0 never matches (and is never divided by).
  if (EnableCrossPromo && adCounter >= 1 && CrossPromoCount != 0 &&
      adCounter % CrossPromoCount == 0) {
    showCPAd();
    // Starts the count again. With CrossPromoCount at 3, three interstitials are shown, the fourth
    // request finds a count of 3 and gives a promotion, and counting resumes from 0.
    adCounter = 0;
    return true;
  }
  if (interstitial->canShowAd()) {
    interstitial->show();
    ++adCounter;
    return true;
  }
  currrentInterID = 1;
  showCPAd();
  loadInterestitials();
  return false;
}

// ---- Rewarded.

void CSUtility::loadRewardedVideoAds() {
  // As with interstitials, the old ad is released before a new one is requested.
  if (rewardedVideoAd) rewardedVideoAd->destroy();
  if (UseTrippleIDs) {
    // The current id is passed as the fallback, so a tier outside 1 to 3 leaves the id as it was.
    currentRewardVideoAdID = tierId(currentRewardedAdID, RewardedVideoIdHigh, RewardedVideoIdMed,
                                    RewardedVideoIdLow, currentRewardVideoAdID);
  } else {
    currentRewardedAdID = 3;
    currentRewardVideoAdID = RewardedVideoIdLow;
  }
  RewardedAdRequest = fullScreenRequest();
  network().loadRewarded(
      currentRewardVideoAdID, RewardedAdRequest,
      whileAlive([this](std::shared_ptr<platform::RewardedAd> ad,
                        std::optional<platform::AdError> error) {
        // Stores the ad first, then attaches its events. A missing ad without an error is treated
        // as a failure too, with errorText supplying the message.
        if (ad && !error) {
          rewardedVideoAd = ad;
          log("HandleRewardedVideoAdLoaded event received");
          attachRewardedEvents(*ad);
          return;
        }
        log("HandleRewardedVideoAdFailedToLoad event received with message: " + errorText(error));
        if (!UseTrippleIDs) {
          log("Tripple Ads Not Enabled. Discontinuing RewardedAds");
          logSimpleEvent("SDK_RewardedVideoFailedtoLoad");
          return;
        }
        log("Starting Tripple Ads Configuration.");
        // Same progression as for interstitials: tiers 2 and 3 are tried after the first failure,
        // and reaching 4 resets to 1 and stops until something asks for a load again.
        ++currentRewardedAdID;
        if (currentRewardedAdID == 4) {
          currentRewardedAdID = 1;
          log("Tried 3 RewardedAds, None Available.");
          logSimpleEvent("SDK_3_RewardedVideoFailtoLoad");
        } else {
          loadRewardedVideoAds();
          log("Loading RewardedVideoAd No." + std::to_string(currentRewardedAdID));
        }
      }));
}

// Connects the ad to the flags that settle a view. The handlers record what happened and start the
// next load, but do not call the game's callbacks.
void CSUtility::attachRewardedEvents(platform::RewardedAd& ad) {
  ad.opened.subscribe(*this, [this] {
    log("HandleRewardedVideoAdOpening event received");
    lastAdShownTime = now();
    AdShowingAtTheMoment = true;
  });
  ad.closed.subscribe(*this, [this] {
    log("HandleRewardedVideoAdClosed event received");
    lastAdShownTime = now();
    currentRewardedAdID = 1;
    loadRewardedVideoAds();
    AdShowingAtTheMoment = false;
    // Marks the view as ready to be settled by evaluateRewardedClose, which clears this flag. A
    // reward reported between this event and that call still counts, because the view is not yet
    // marked closed.
    rewardedVideoAdClosed = true;
  });
  ad.impression.subscribe(*this, [this] { log("HandleRewardedVideoAdImpression event received"); });
  ad.clicked.subscribe(*this, [this] { log("HandleRewardedVideoAdClicked event received"); });
  ad.failedToShow.subscribe(*this, [this](platform::AdError e) {
    log("HandleRewardedVideoAdFailedToShow event received with message: " + e.message);
    // Recorded as a flag only; the not-completed action stays stored and is run by
    // rewardedViewNotCompleted.
    rewardedVideoAdShowFailed = true;
  });
  ad.paid.subscribe(*this, [this](platform::AdValue v) {
    log("Rewarded Ad Paid: " + v.currencyCode + " " + std::to_string(v.valueMicros));
  });
}

// Starts one rewarded view. A request that cannot start is answered at once through one of the
// callbacks; otherwise the outcome is settled later, through evaluateRewardedClose or
// rewardedViewNotCompleted.
void CSUtility::showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                                     std::function<void()> rewardedFailedCallback,
                                     std::function<void()> rewardedNotCompleted) {
  // A new request answers for itself only: an earlier one's outcome is settled or never comes.
  rewardedVideoAdNotCompletedAction = nullptr;
  if (!AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    if (rewardedNotCompleted) rewardedNotCompleted();
    return;
  }
  if (!rewardedVideoAd) {
    log("Rewarded Ad is Null or SDK Not Initialized, Returning.");
    if (rewardedNotCompleted) rewardedNotCompleted();
    return;
  }
  // An ad that is held but cannot be shown is reported through the failed callback, unlike a
  // missing ad, which counts as not completed. A replacement is then requested.
  if (!rewardedVideoAd->canShowAd()) {
    if (rewardedFailedCallback) rewardedFailedCallback();
    loadRewardedVideoAds();
    return;
  }
  // Each view gets its own number, captured by the reward callback. If view 1 reports its reward
  // after view 2 has started, 1 no longer equals rewardedView_ and the report is ignored.
  const uint64_t view = ++rewardedView_;
  rewardedViewOpen_ = true;
  // Old results are cleared before show(), so a reward left over from an earlier view cannot pay
  // out this one.
  rewardedVideoAdisCompleted = false;
  rewardedVideoAdShowFailed = false;
  rewardedVideoAdNotCompletedAction = std::move(rewardedNotCompleted);
  rewardedVideoAd->show(whileAlive([this, view](platform::Reward) {
    if (view == rewardedView_ && rewardedViewOpen_) rewardedVideoAdisCompleted = true;
  }));
  rewardedVideoAdCallbackAction = std::move(rewardedAdCompleted);
}

// Asks the ad itself as well as checking the pointer, since a held ad may no longer be showable.
bool CSUtility::isRewardedVideoAdAvailable() const {
  return rewardedVideoAd && rewardedVideoAd->canShowAd();
}

// Settles a closed view: the completed callback runs if a reward was recorded, otherwise the
// not-completed action does. Marking the view closed first makes later reward reports for it
// ineffective.
void CSUtility::evaluateRewardedClose() {
  rewardedViewOpen_ = false;
  if (rewardedVideoAdCallbackAction && rewardedVideoAdisCompleted) {
    // State is cleared before the callback runs, because the callback may start another view, and
    // clearing afterwards would wipe that view's state.
    rewardedVideoAdClosed = false;
    rewardedVideoAdisCompleted = false;
    rewardedVideoAdNotCompletedAction = nullptr;
    // Runs a copy, since a callback that calls showRewardedVideoAds can replace the member while
    // it is still executing.
    auto callback = rewardedVideoAdCallbackAction;
    callback();
  } else {
    rewardedVideoAdClosed = false;
    log("Rewarded Video Ad is not completed or callback is Null.");
    rewardedViewNotCompleted();
  }
}

// Ends the view without a reward. It can be called when no action is stored, and then only marks
// the view closed.
void CSUtility::rewardedViewNotCompleted() {
  rewardedViewOpen_ = false;
  // Taking the action out of the member first means it runs at most once, and an action stored by
  // a new request made inside it is not lost.
  if (auto action = std::exchange(rewardedVideoAdNotCompletedAction, nullptr)) action();
}

// ---- Rewarded interstitial.

void CSUtility::loadRewardedInterestitial() {
  static const std::string kNoId;
  std::string id;
  if (UseTrippleIDs) {
    id = tierId(currentRewardedInterID, RewardedInterestitialIdHigh, RewardedInterestitialIdMed,
                RewardedInterestitialIdLow, kNoId);
  } else {
    // Tier 3 matches the low id, the one id used when the three-id mode is off.
    currentRewardedInterID = 3;
    id = RewardedInterestitialIdLow;
  }
  RewardedInterRequest = fullScreenRequest();
  network().loadRewardedInterstitial(
      id, RewardedInterRequest,
      whileAlive([this](std::shared_ptr<platform::RewardedInterstitialAd> ad,
                        std::optional<platform::AdError> error) { adLoadCallback(ad, error); }));
}

// Finishes a rewarded interstitial load. The error is checked first, so a result carrying both an
// error and an ad counts as failed.
void CSUtility::adLoadCallback(std::shared_ptr<platform::RewardedInterstitialAd> ad,
                               std::optional<platform::AdError> error) {
  if (error) {
    log("Rewarded interstitial ad failed to load with error: " + error->message);
    if (!UseTrippleIDs) {
      currentRewardedInterID = 1;
      log("Halting Tripple Rewarded Inters: Its disabled.");
      return;
    }
    // Moves to the next id before loading again. After tiers 1, 2 and 3 have failed the value
    // reaches 4, returns to 1 and no further load is started here.
    ++currentRewardedInterID;
    if (currentRewardedInterID == 4) {
      currentRewardedInterID = 1;
      log("Tried 3 RewardedInters, None Available.");
    } else {
      loadRewardedInterestitial();
      log("Showing RewardedInter No." + std::to_string(currentRewardedInterID));
    }
    return;
  }
  // Neither an ad nor an error: the result is dropped without a retry.
  if (!ad) return;
  rewardedInterstitialAd = ad;
  attachRewardedInterEvents(*ad);
}

// Same pattern as for rewarded ads: the events update times and flags, while the game's callbacks
// wait for evaluateRewardedInterClose.
void CSUtility::attachRewardedInterEvents(platform::RewardedInterstitialAd& ad) {
  ad.failedToShow.subscribe(*this, [this](platform::AdError e) {
    log("Rewarded interstitial ad failed to present with error: " + e.message);
  });
  ad.opened.subscribe(*this, [this] {
    lastAdShownTime = now();
    AdShowingAtTheMoment = true;
  });
  ad.closed.subscribe(*this, [this] {
    // Reset before the load below, which chooses its id from this tier.
    currentRewardedInterID = 1;
    lastAdShownTime = now();
    loadRewardedInterestitial();
    AdShowingAtTheMoment = false;
    // Raised last, and only as a signal; evaluateRewardedInterClose clears it and picks the
    // callback.
    rewardedInterAdClosed = true;
  });
  ad.paid.subscribe(*this, [this](platform::AdValue v) {
    log("Rewarded Inter Ad Paid: " + v.currencyCode + " " + std::to_string(v.valueMicros));
  });
}

void CSUtility::showRewardedIntertitial(std::function<void()> rewardedInterestitalCompleted,
                                        std::function<void()> rewardedInterestitalNotCompleted,
                                        std::function<void()> rewardedInterFailedCallback) {
  if (!AdsSDKInitialized) {
    log("SDK is not Initialized. Make sure you have called init function.");
    return;
  }
  rewardedInterNotCompletedCallBack = std::move(rewardedInterestitalNotCompleted);
  rewardedInterCompletedCallBack = std::move(rewardedInterestitalCompleted);
  if (!EnableRewardedInterestitial) {
    log("Rewarded Intertitial is disabled or SDK not Initiailized. Returning.");
    return;
  }
  log("Calling Rewarded Intertitial.");
  if (rewardedInterstitialAd) {
    // The number and the open flag guard the reward as in showRewardedVideoAds: a report from an
    // earlier or already settled view does not mark this one as completed.
    const uint64_t view = ++rewardedInterView_;
    rewardedInterViewOpen_ = true;
    rewardedInterAdCompleted = false;
    rewardedInterstitialAd->show(whileAlive([this, view](platform::Reward) {
      if (view == rewardedInterView_ && rewardedInterViewOpen_) rewardedInterAdCompleted = true;
    }));
    return;
  }
  // Nothing is loaded, so the caller is told first, and then a new round of loading starts from
  // the high id.
  if (rewardedInterFailedCallback) rewardedInterFailedCallback();
  log("rewardedInterstitialAd is Null");
  currentRewardedInterID = 1;
  loadRewardedInterestitial();
}

bool CSUtility::isRewardedIntertitialAvailable() const {
  return rewardedInterstitialAd && rewardedInterstitialAd->canShowAd();
}

// Settles a closed rewarded interstitial by running either the completed or the not-completed
// callback, never both.
void CSUtility::evaluateRewardedInterClose() {
  rewardedInterAdClosed = false;
  rewardedInterViewOpen_ = false;
  // The reference must be bound before the completed flag is cleared on the next statement, or the
  // choice would fall on the not-completed callback every time.
  auto& callback =
      rewardedInterAdCompleted ? rewardedInterCompletedCallBack : rewardedInterNotCompletedCallBack;
  rewardedInterAdCompleted = false;
  if (!callback) {
    log("Rewarded Inter Ad is not completed or callback is Null.");
    return;
  }
  // Empties the chosen member before running it, so the callback fires once and may store new
  // callbacks by starting another view.
  auto run = std::exchange(callback, nullptr);
  run();
}

}  // namespace game
