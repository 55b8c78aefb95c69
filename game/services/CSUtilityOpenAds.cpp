// App-open ads of CSUtility: the start-up hand-off and the return to the app.
#include <sstream>

#include "engine/core/Engine.h"
#include "game/services/CSUtility.h"
#include "platform/Platform.h"

namespace game {

namespace {
// Age limit for a loaded ad: one loaded 3.9 hours ago can still be shown, one loaded exactly 4
// hours ago cannot.
constexpr double kOpenAdMaxAgeHours = 4;
// Quiet period after another ad, applied when the app returns to the foreground.
constexpr double kOpenAdAfterAdSeconds = 30;
constexpr double kOpenAdShowDelay = 0.2;
}  // namespace

// Logs its findings as well as answering. The age is computed even with no ad held, but then has
// no effect because the pointer is checked first.
bool CSUtility::IsOpenAdAvailable() {
  const double hours = std::chrono::duration<double, std::ratio<3600>>(now() - loadTime).count();
  std::ostringstream line;
  line << "IsOpenAdAvailable Values: " << hours;
  log(line.str());
  log(Openad ? "OpenAd is not Null." : "OpenAd is Null.");
  return Openad && hours < kOpenAdMaxAgeHours;
}

// Start-up step that either requests an ad or lets the splash end. With open ads enabled and none
// ready, the splash is ended later by the load result, in onOpenAdLoaded or onOpenAdFailed.
void CSUtility::showOpeanAdOnStartup() {
  // While consent is pending, nothing is loaded; the step is only marked as due.
  if (startupHeldForConsent) {
    startupStepDue = true;
    return;
  }
  if (EnableOpenAds) {
    if (!IsOpenAdAvailable()) {
      LoadOpenAd();
      log("Call sent to load OpenAds.");
    }
    // The zero check keeps a repeated call from subscribing again, which would handle each state
    // change twice.
    if (ShowMultipleOpenAds && appStateSubscription_ == 0)
      appStateSubscription_ = network().appStateChanged.subscribe(
          *this, [this](platform::AppState state) { OnAppStateChanged(state); });
    return;
  }
  // With open ads disabled no load result will arrive to end the splash, so it is ended here.
  if (splashIsActive()) {
    stopSplashWait();
    log("Open Ads are disabled. Cannot Show.");
    loadMainMenu();
  }
}

void CSUtility::LoadOpenAd() {
  log("Loading Open Ads. ");
  const platform::AdRequest request;
  // The tier picks the id; a value outside 1 to 3 leaves the previous id in place.
  switch (CurrentOpenAdID) {
    case 1:
      _OpenAdID = OpenAdIDHigh;
      break;
    case 2:
      _OpenAdID = OpenAdIDMed;
      break;
    case 3:
      _OpenAdID = OpenAdIDLow;
      break;
    default:
      break;
  }
  network().loadAppOpen(_OpenAdID, network().orientation(), request,
                        whileAlive([this](std::shared_ptr<platform::AppOpenAd> ad,
                                          std::optional<platform::AdError> error) {
                          if (ad && !error)
                            onOpenAdLoaded(ad);
                          else
                            onOpenAdFailed(error.value_or(platform::AdError{0, "no ad"}));
                        }));
}

// Keeps the ad and the time it arrived, from which its age is measured. If the splash is still up
// and no start-up ad has been shown, the menu is loaded and the ad follows; otherwise the ad waits
// for a return to the app.
void CSUtility::onOpenAdLoaded(std::shared_ptr<platform::AppOpenAd> ad) {
  log("Open Ad ID: " + std::to_string(CurrentOpenAdID) + " Loaded.");
  Openad = std::move(ad);
  loadTime = now();
  if (splashIsActive() && !openAdIsShownOnceOnStart) {
    stopSplashWait();
    loadMainMenu();
    // Set before showing, so a later load does not trigger the start-up show a second time.
    openAdIsShownOnceOnStart = true;
    showOpenAd();
  }
}

void CSUtility::onOpenAdFailed(const platform::AdError& error) {
  log("Failed to load the open ad. (reason: " + error.message + ") ");
  bool giveUp = false;
  if (!UseTrippleIDs && AdsSDKInitialized) {
    log("Tripple IDs are not enabled. Returning.");
    giveUp = true;
  } else {
    // Moves to the next id: from 1 the retries use 2 and 3, then 4 resets to 1 and gives up.
    ++CurrentOpenAdID;
    if (CurrentOpenAdID >= 4) {
      CurrentOpenAdID = 1;
      log("Tried 3 Open Ads None Available; Returning.");
      giveUp = true;
    } else {
      log("Trying OpenAd No: " + std::to_string(CurrentOpenAdID));
      LoadOpenAd();
    }
  }
  // The splash stays up while retries are running and ends only once no further load is started;
  // otherwise the player would be left waiting on it.
  if (giveUp && splashIsActive()) {
    stopSplashWait();
    loadMainMenu();
  }
}

void CSUtility::showOpenAd() {
  if (!IsOpenAdAvailable()) {
    log("Open Ad is not Available at the moment.");
    return;
  }
  log("Open Ad Show call Started.");
  // Between the call and the ad coming up (0.2 s) the ad counts as showing: a second call would
  // present it twice, and the failed second presentation would drop the ad on screen.
  if (isShowingOpenAd || openAdShowPending) {
    log("Open Ad Not Available, Already Showing. Returning.");
    return;
  }
  // Events are attached at show time, not at load time. Removing the old handlers first keeps a
  // repeated show of the same ad from handling each event twice.
  detach(*Openad);
  attachOpenAdEvents(*Openad);
  if (OpenAdBG) OpenAdBG->setActive(true);
  // Set before the delayed call, so a request arriving during the delay is refused. It is cleared
  // when the ad opens, fails to show or is gone by then.
  openAdShowPending = true;
  callLater("showOpenAdInternal", kOpenAdShowDelay, [this] { showOpenAdInternal(); });
}

// The ad may have been dropped during the delay. The pending flag must then be cleared here, since
// no event will arrive to do it and later requests would be refused.
void CSUtility::showOpenAdInternal() {
  if (Openad)
    Openad->show();
  else
    openAdShowPending = false;
}

void CSUtility::attachOpenAdEvents(platform::AppOpenAd& ad) {
  ad.opened.subscribe(*this, [this] {
    // Records and hides the banners when the ad is actually up, not when the show is requested;
    // the closed handler restores them.
    takeDownBannersForFullScreen();
    openAdShowPending = false;
    isShowingOpenAd = true;
    log("Displayed app open ad");
  });
  ad.closed.subscribe(*this, [this] {
    log("Closed app open ad");
    Openad.reset();
    isShowingOpenAd = false;
    // The tier returns to the high id before the reload below reads it.
    CurrentOpenAdID = 1;
    // Stamped on closing, so a return to the app within the next 30 seconds does not bring up
    // another open ad.
    lastAdShownTime = now();
    if (ShowMultipleOpenAds) LoadOpenAd();
    restoreBannersAfterFullScreen();
    OpenAdDismissed = true;
  });
  ad.failedToShow.subscribe(*this, [this](platform::AdError e) {
    log("Failed to present the ad (reason: " + e.message + ") ");
    openAdShowPending = false;
    Openad.reset();
    LoadOpenAd();
    restoreBannersAfterFullScreen();
    OpenAdDismissed = true;
  });
  ad.impression.subscribe(*this, [this] { log("Recorded ad impression"); });
  ad.paid.subscribe(*this, [this](platform::AdValue v) {
    log("Received paid event. (currency: " + v.currencyCode +
        ", value: " + std::to_string(v.valueMicros) + ")");
  });
}

bool CSUtility::shouldShowOpenAdOnAppStateChanged() {
  const double seconds = std::chrono::duration<double>(now() - lastAdShownTime).count();
  std::ostringstream line;
  line << "LastAdShow Time: " << seconds;
  log(line.str());
  // Strict comparison: at exactly 30 seconds the answer is still no.
  return seconds > kOpenAdAfterAdSeconds;
}

void CSUtility::OnAppStateChanged(platform::AppState state) {
  log(std::string("App State changed to : ") + platform::toString(state));
  const bool foreground = state == platform::AppState::Foreground;
  // The time check, with its log line, runs only when the app comes to the foreground. The result
  // is kept in a variable so the refusal message below can print it without measuring again.
  const bool longEnough = foreground && shouldShowOpenAdOnAppStateChanged();
  // AdShowingAtTheMoment blocks the open ad while an interstitial or rewarded ad is up, since a
  // state change can arrive during one.
  if (foreground && ShowMultipleOpenAds && longEnough && !AdShowingAtTheMoment && EnableOpenAds) {
    showOpenAd();
    log("Showing OpenAd on State Changed.");
    return;
  }
  log(std::string("Cannot Show Open Ads on State Changed.") + yesNo(ShowMultipleOpenAds) + " : " +
      yesNo(longEnough) + " : " + yesNo(AdShowingAtTheMoment) + " : " + yesNo(EnableOpenAds));
}

}  // namespace game
