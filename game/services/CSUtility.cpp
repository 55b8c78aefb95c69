/*
 * Runs the start-up of analytics, remote settings, ads and store review, and turns their
 * completions into game callbacks. wake() registers the instance and start() begins two things
 * side by side: the Vantor chain (dependencies, defaults, fetch, activation, FetchComplete) and a
 * timed wait that leaves the splash even if that chain never answers. initCSUtility() separately
 * starts the ad network with the consent answer and releases what was held for it. Flags raised by
 * ad events are consumed in step(), once per frame. Completions are wrapped in whileAlive, so a
 * late one does nothing after this object is gone.
 */
#include "game/services/CSUtility.h"

#include <sstream>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/StaticReset.h"
#include "platform/Platform.h"
#include "platform/QualityControl.h"

namespace game {

bool CSUtility::EnableTestMode = false;
engine::Handle<CSUtility> CSUtility::_Instance;

namespace {

// Test mode is never remembered from one run to the next. (The instance handle reads empty by
// itself once its object is gone.)
engine::StaticReset resetStatics([] { CSUtility::EnableTestMode = false; });

constexpr std::chrono::hours kFetchCacheExpiration{12};

}  // namespace

// ---- Instance.

void CSUtility::registerInstance(CSUtility& utility) {
  // Being kept across loads is what lets later scenes use the object from the splash. The reader
  // is installed for the length of this object's lifetime.
  _Instance = engine::Handle<CSUtility>(utility);
  utility.engine().keepAcrossLoads(utility.object());
  RemoteValueReader::install(utility.lifetime(), utility);
}

// Searches only while the handle is empty, which lets a caller reach the object before its wake()
// has run. The result is null when no engine is running or no such object is loaded, so callers
// have to check it.
CSUtility* CSUtility::Instance() {
  if (!_Instance) {
    if (engine::Engine* e = engine::Engine::currentOrNull())
      if (CSUtility* found = e->findObjectOfType<CSUtility>()) registerInstance(*found);
  }
  return _Instance.get();
}

void CSUtility::wake() {
  // With no ad shown yet, the interval between ads counts from launch until FetchComplete moves
  // this time back.
  lastAdShownTime = now();
  loadTime = now();
  // The first object keeps the role; a later one does not replace it.
  if (!_Instance) registerInstance(*this);
}

void CSUtility::start() {
  log("Start Method Called.");
  platform::deviceDisplay(engine()).setNeverSleep(true);
  InitializeVantor();
}

// ---- Services.

platform::AdNetwork& CSUtility::network() {
  return platform::adNetwork(engine());
}
platform::Vantor& CSUtility::vantor() {
  return platform::vantor(engine());
}
CSUtility::TimePoint CSUtility::now() const {
  return engine().wallClock().utcNow();
}

// A splash whose hand-off is already under way counts as left, so no second path loads the menu.
bool CSUtility::splashIsActive() const {
  return engine().scenes().activeName() == SplashSceneName && !engine().scenes().loading();
}

void CSUtility::loadMainMenu() {
  engine().scenes().load(MainMenuSceneNumber);
}

void CSUtility::stopSplashWait() {
  // Zero means that no wait is running, so a second call does nothing.
  if (splashWait != 0) stopSequence(splashWait);
  splashWait = 0;
}

// ---- Log and analytics.

void CSUtility::log(const std::string& msg) {
  if (EnableLogs) {
    engine().log().info("CustomUtilitiesSettings: " + msg);
  } else if (logOnce) {
    // With logs off, the first message is replaced by this single notice and the later ones
    // vanish. Logging starts again if the remote values turn EnableLogs on.
    engine().log().info("CustomUtilitiesSettings: All Logs are Disabled");
    logOnce = false;
  }
}

// An event that comes before Vantor is ready is dropped, not queued.
void CSUtility::logSimpleEvent(const std::string& eventName) {
  if (!enableVantorLogs) {
    log("Vantor Custom Logs are Disabled. No Custom event will be logged.");
  } else if (!_VantorOkToUse) {
    log("Vantor is not Ready to use for Analytics.");
  } else {
    vantor().logEvent(eventName);
    log(eventName);
  }
}

void CSUtility::logParameterizedEvent(const std::string& eventName,
                                      const std::string& parameterName,
                                      const std::string& parameterValue) {
  if (!enableVantorLogs) {
    log("Vantor Custom Logs are Disabled. No Custom event will be logged.");
  } else if (!_VantorOkToUse) {
    // A parameter needs both a name and a value; if either is empty the event is still sent, but
    // without it.
    log("Vantor is not Ready to use for Analytics.");
  } else if (parameterName.empty() || parameterValue.empty()) {
    vantor().logEvent(eventName);
  } else {
    vantor().logEvent(eventName, parameterName, parameterValue);
    log(eventName + " " + parameterName + ": " + parameterValue);
  }
}

// ---- Remote values.

platform::RemoteConfigValue CSUtility::getRemoteValue(const std::string& key) {
  // Asks the provider without testing _VantorOkToUse and offers no fallback, unlike the typed
  // readers that follow.
  const platform::RemoteConfigValue value = vantor().getValue(key);
  log("Getting Remote Value for Key: " + key + " Value:" + value.StringValue());
  return value;
}

int64_t CSUtility::getRemoteLong(const std::string& key, int64_t DefaultValue) {
  // The default serves only until Vantor is ready. After that the provider's answer is returned as
  // it is, even for a key it has no value for.
  if (!_VantorOkToUse) return DefaultValue;
  const int64_t v = vantor().getValue(key).LongValue();
  log("Getting Remote Value for Key: " + key + " Value:" + std::to_string(v));
  return v;
}

bool CSUtility::getRemoteValuebool(const std::string& key, bool DefaultValue) {
  if (!_VantorOkToUse) return DefaultValue;
  const bool v = vantor().getValue(key).BooleanValue();
  log("Getting Remote Value for Key: " + key + " Value:" + yesNo(v));
  return v;
}

double CSUtility::getValueDouble(const std::string& key, double DefaultValue) {
  if (!_VantorOkToUse) return DefaultValue;
  std::ostringstream shown;
  shown << DefaultValue;
  log("Getting Remote Value for Key: " + key + " Value:" + shown.str());
  return vantor().getValue(key).DoubleValue();
}

std::string CSUtility::getValueString(const std::string& key, const std::string& DefaultValue) {
  if (!_VantorOkToUse) return DefaultValue;
  log("Getting Remote Value for Key: " + key + " Value:" + DefaultValue);
  return vantor().getValue(key).StringValue();
}

// ---- Analytics / remote-configuration start-up.

void CSUtility::buildDefaults() {
  // Entries taken from fields make a setting survive applyRemoteValues unchanged when the remote
  // side has no value for it. The literal entries do not follow their fields: a scene that sets
  // maxWaitToShowOpenAd to 10 gets 7 once the values are applied, unless a remote value says
  // otherwise. The "RV" entries have no field here and are read by key. Counts are widened to 64
  // bits to match the LongValue() they are read back with.
  defaults = platform::RemoteValueMap{
      {"SDKEnableLogs", EnableLogs},
      {"SDKTestMode", EnableTestMode},
      {"SDKUseTrippleIDs", UseTrippleIDs},
      {"SDKDoubleBannerAds", DoubleBannerAds},
      {"SDKEnableOpenAds", EnableOpenAds},
      {"SDKMultipleOpenAds", ShowMultipleOpenAds},
      {"SDKEnableCrossPromo", EnableCrossPromo},
      {"SDKEnableCrossPromoIcon", EnableCrossPromoIcon},
      {"SDKCrossPromoCount", int64_t{CrossPromoCount}},
      {"SDKEnableQualityControl", EnableQualityControl},
      {"SDK_CP_Data", SDK_CP_Data},
      {"SDK_adTimerInter", int64_t{adTimerInter}},
      {"SDKEnableInAppReview", true},
      {"SDKisBannerAdaptive", false},
      {"SDKEnableVantorLogs", true},
      {"SDKmaxWaitToShowOpenAd", int64_t{7}},
      {"RVOnSkipCutScene", false},
      {"RVShowCollisionText", false},
      {"RVGameplayCoinsDialog", false},
  };
}

void CSUtility::InitializeVantor() {
  vantor().checkAndFixDependencies(whileAlive([this](platform::DependencyStatus status) {
    if (status != platform::DependencyStatus::Available) {
      engine().log().error(std::string("Could not resolve all Vantor dependencies: ") +
                           platform::toString(status));
      // Without the provider the settings stay as they are, and the app-open step still gets its
      // turn.
      GetValuesFromVantor = false;
      showOpeanAdOnStartup();
      return;
    }
    buildDefaults();
    // Runs after the built-in entries are in place, so the game can add keys or replace these
    // before they are handed over.
    if (customRemoteValuesFuntion) customRemoteValuesFuntion(defaults);
    vantor().setDefaults(
        defaults, whileAlive([this] {
          // Raised only once the defaults are set, so a reader that gets past this flag has them
          // to fall back on. It does not wait for the fetch.
          _VantorOkToUse = true;
          log("Vantor is ready");
          if (!GetValuesFromVantor) return;
          vantor().fetch(
              kFetchCacheExpiration, whileAlive([this](platform::TaskStatus fetched) {
                // Activation runs whatever the fetch returned, and its own result is ignored; the
                // fetch status is carried along for FetchComplete to judge.
                vantor().activate(whileAlive([this, fetched](bool) { FetchComplete(fetched); }));
              }));
        }));
  }));
  // Starts beside the chain above, not after it, so a slow or silent provider cannot keep the
  // player on the splash.
  splashWait = startSequence(MaxWaitToSwitchScenes());
}

// Overwrites the live settings in one go. Whatever was already decided from them stands:
// initAdsSDKs reads test mode and quality control when it runs, and a splash wait under way keeps
// its length.
void CSUtility::applyRemoteValues() {
  auto value = [this](const char* key) { return vantor().getValue(key); };
  EnableLogs = value("SDKEnableLogs").BooleanValue();
  EnableTestMode = value("SDKTestMode").BooleanValue();
  UseTrippleIDs = value("SDKUseTrippleIDs").BooleanValue();
  DoubleBannerAds = value("SDKDoubleBannerAds").BooleanValue();
  EnableOpenAds = value("SDKEnableOpenAds").BooleanValue();
  ShowMultipleOpenAds = value("SDKMultipleOpenAds").BooleanValue();
  EnableCrossPromo = value("SDKEnableCrossPromo").BooleanValue();
  EnableCrossPromoIcon = value("SDKEnableCrossPromoIcon").BooleanValue();
  // Narrowed from 64 to 32 bits, so a remote count has to stay within the int32_t range.
  CrossPromoCount = static_cast<int32_t>(value("SDKCrossPromoCount").LongValue());
  EnableQualityControl = value("SDKEnableQualityControl").BooleanValue();
  SDK_CP_Data = value("SDK_CP_Data").StringValue();
  adTimerInter = static_cast<int32_t>(value("SDK_adTimerInter").LongValue());
  isBannerAdaptive = value("SDKisBannerAdaptive").BooleanValue();
  enableVantorLogs = value("SDKEnableVantorLogs").BooleanValue();
  maxWaitToShowOpenAd = static_cast<float>(value("SDKmaxWaitToShowOpenAd").LongValue());
  EnableInAppReview = value("SDKEnableInAppReview").BooleanValue();
}

void CSUtility::FetchComplete(platform::TaskStatus fetch) {
  if (fetch != platform::TaskStatus::Completed) {
    // A failed fetch leaves every setting untouched and start-up goes on with the local ones.
    showOpeanAdOnStartup();
    logSimpleEvent("SDK_FetchTaskIsCanceledOrFaulted");
    return;
  }
  applyRemoteValues();
  std::ostringstream applied;
  applied << "Remote Values Applied. EnableLogs: " << yesNo(EnableLogs)
          << ", EnableTestMode: " << yesNo(EnableTestMode)
          << ", UseTrippleIDs: " << yesNo(UseTrippleIDs)
          << ", DoubleBannerAds: " << yesNo(DoubleBannerAds)
          << ", EnableOpenAds: " << yesNo(EnableOpenAds)
          << ", ShowMultipleOpenAds: " << yesNo(ShowMultipleOpenAds)
          << ", EnableCrossPromo: " << yesNo(EnableCrossPromo)
          << ", EnableCrossPromoIcon: " << yesNo(EnableCrossPromoIcon)
          << ", CrossPromoCount: " << CrossPromoCount
          << ", EnableQualityControl: " << yesNo(EnableQualityControl)
          << ", SDK_CP_Data length: " << SDK_CP_Data.size() << ", adTimerInter: " << adTimerInter
          << ", isBannerAdaptive: " << yesNo(isBannerAdaptive)
          << ", enableVantorLogs: " << yesNo(enableVantorLogs)
          << ", maxWaitToShowOpenAd: " << maxWaitToShowOpenAd
          << ", EnableInAppReview: " << yesNo(EnableInAppReview);
  log(applied.str());
  // Moves the last-ad time back by one interval, using the value just applied: with adTimerInter
  // at 30, a stamp of 12:00:00 becomes 11:59:30, as if the interval had already passed.
  lastAdShownTime -= std::chrono::seconds(adTimerInter);
  showOpeanAdOnStartup();
}

engine::Sequence CSUtility::MaxWaitToSwitchScenes() {
  // Read once when the wait begins, so a remote value that arrives later affects only a later
  // wait.
  const double seconds = maxWaitToShowOpenAd;
  co_await engine::waitSeconds(seconds);
  // The wait has ended by itself; clearing the id keeps stopSplashWait from stopping a sequence
  // that is already over.
  splashWait = 0;
  if (startupHeldForConsent) {
    // The hand-off is only noted, and the answer starts a whole new wait. With 7 seconds
    // configured and an answer at second 20, the note is made at 7 and the menu is due at 27.
    splashHandOffDue = true;
    co_return;
  }
  // Another path may have left the splash during the wait; loading the menu again would throw the
  // player out of the current scene.
  if (splashIsActive()) {
    log("Scene Switched after Waiting for Ad.");
    loadMainMenu();
  }
}

// ---- Ad-network initialisation.

void CSUtility::useSampleAdUnits() {
  using platform::SampleAdUnits;
  // All three tiers of a kind get the same sample unit, and the configured IDs are overwritten for
  // the rest of the run.
  for (std::string* id : {&SimpleBannerIdHigh, &SimpleBannerIdMed, &SimpleBannerIdLow,
                          &BigBannerIdHigh, &BigBannerIdMed, &BigBannerIdLow})
    *id = SampleAdUnits::Banner;
  for (std::string* id : {&InterestitialIdHigh, &InterestitialIdMed, &InterestitialIdLow})
    *id = SampleAdUnits::Interstitial;
  for (std::string* id : {&RewardedVideoIdHigh, &RewardedVideoIdMed, &RewardedVideoIdLow})
    *id = SampleAdUnits::Rewarded;
  for (std::string* id :
       {&RewardedInterestitialIdHigh, &RewardedInterestitialIdMed, &RewardedInterestitialIdLow})
    *id = SampleAdUnits::RewardedInterstitial;
  for (std::string* id : {&OpenAdIDHigh, &OpenAdIDMed, &OpenAdIDLow})
    *id = SampleAdUnits::AppOpen;
}

void CSUtility::initCSUtility(bool PersonalizedContent, AdSize DefaultBannerSize,
                              AdPosition DefaultBannerPosition, bool isDefaultBannerAdaptive) {
  engine().log().info("SDK VERSION: " + sdkVersion);
  // The answer and the banner choices are stored before the ads start, because initAdsSDKs reads
  // the consent and its completion reads the banner size and position.
  _Consent = PersonalizedContent;
  CurrentBannerTypeIsAdaptive = isDefaultBannerAdaptive;
  CurrentSimpleBannerSize = DefaultBannerSize;
  CurrentSimpleBannerPosition = DefaultBannerPosition;
  initAdsSDKs();
  releaseStartupHold();
}

void CSUtility::releaseStartupHold() {
  if (!startupHeldForConsent) return;
  // Lowered before the held steps run, or the restarted wait would find the hold still up and be
  // put off again. Each exchange clears its mark, so a held step runs once.
  startupHeldForConsent = false;
  // The wait for the app-open ad counts from the answer, when the ad can first load.
  if (std::exchange(splashHandOffDue, false)) splashWait = startSequence(MaxWaitToSwitchScenes());
  if (std::exchange(startupStepDue, false)) showOpeanAdOnStartup();
}

void CSUtility::initAdsSDKs() {
  // Stops a repeat only after the network has reported back; a call made while the first is still
  // pending goes through.
  if (AdsSDKInitialized) return;
  // The IDs have to be swapped before initialisation completes, since the first loads follow from
  // there.
  if (EnableTestMode) useSampleAdUnits();
  if (EnableQualityControl) {
    platform::QualityControl::create();
    platform::QualityControl::start();
    log("QC Started");
  }
  if (!_Consent) {
    // Set before initialize(), so the restriction is in force before any ad is requested.
    network().setRequestConfiguration(platform::RequestConfiguration{.sameAppKeyEnabled = false});
    log("Personalized Ads Disabled.");
  }
  network().initialize(whileAlive([this] { onAdsInitialized(); }));
  if (EnableInAppReview) startSequence(loadAppReviewDialog());
  fetchCPData();
  // A second initialisation before the first completes must not double the click handlers.
  if (CPAdClose) {
    CPAdClose->onClick.unsubscribeOwner(this);
    CPAdClose->onClick.subscribe(*this, [this] { onCPAdClosed(); });
  }
  if (CPImageClickable)
    if (auto* button = CPImageClickable->object().getComponent<engine::Button>()) {
      // The clickable image may have no button on its object, in which case no click handler is
      // attached.
      button->onClick.unsubscribeOwner(this);
      button->onClick.subscribe(*this, [this] { onAdCPClicked(); });
    }
}

void CSUtility::onAdsInitialized() {
  AdsSDKInitialized = true;
  log("Ads SDK Initialized");
  // A banner is due either by setting or because one was asked for too early. The latter mark is
  // cleared afterwards, so that request is served once.
  if (EnableBannerOnInit || bannerCalledBeforeInit) {
    ShowBanner(CurrentSimpleBannerSize, CurrentSimpleBannerPosition);
    bannerCalledBeforeInit = false;
    if (SDKInitSuccessCallback) SDKInitSuccessCallback();
  }
  loadInterestitials();
  // The other two kinds load their first ad here regardless; this one only when it is enabled.
  if (EnableRewardedInterestitial) loadRewardedInterestitial();
  loadRewardedVideoAds();
}

// ---- In-app review.

namespace {
// The answer slot of one store call, shared between the waiting sequence and the store's callback.
// Shared ownership keeps it valid for a late answer even if the sequence has been stopped. The
// launch uses it too, leaving the ticket empty.
struct ReviewRequest {
  bool done = false;
  std::optional<platform::ReviewTicket> ticket;
  platform::ReviewErrorCode error = platform::ReviewErrorCode::NoError;
};
}  // namespace

// Fetches the review ticket ahead of time, so that ShowRateUsDialog can launch the dialog later
// without asking for one first. After an error no ticket is stored.
engine::Sequence CSUtility::loadAppReviewDialog() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  _reviewManager = &platform::storeReview(engine());
  auto request = std::make_shared<ReviewRequest>();
  _reviewManager->requestReviewFlow([request](auto ticket, platform::ReviewErrorCode error) {
    *request = {true, ticket, error};
  });
  // Built outside the co_await: g++ 12 mishandles captured temporaries inside one.
  auto finished = engine::waitUntil([request] { return request->done; });
  co_await finished;
  if (request->error != platform::ReviewErrorCode::NoError)
    log(std::string("inAppReviewDialog Error While Loading.: ") +
        platform::toString(request->error));
  else
    _playReviewInfo = request->ticket;
}

// _reviewManager is set by loadAppReviewDialog, so before the ads have been initialised this only
// logs.
void CSUtility::ShowRateUsDialog() {
  if (!EnableInAppReview)
    log("Cannot Show inApp Review its Disabled.");
  else if (_reviewManager != nullptr)
    startSequence(showInAppReview());
  else
    log("inAppReviewDialog: Review Manager is Null. Make sure you have initialized the SDK.");
}

engine::Sequence CSUtility::showInAppReview() {
  if (!EnableInAppReview) {
    log("Cannot Show inApp Review its Disabled.");
    co_return;
  }
  log("inAppReviewDialog: Tyring to launch Review Dialog.");
  auto launch = std::make_shared<ReviewRequest>();
  _reviewManager->launchReviewFlow(_playReviewInfo, [launch](platform::ReviewErrorCode error) {
    launch->done = true;
    launch->error = error;
  });
  // Built outside the co_await: g++ 12 mishandles captured temporaries inside one.
  auto finished = engine::waitUntil([launch] { return launch->done; });
  co_await finished;
  // A ticket serves one launch and is dropped whether the dialog appeared or failed.
  _playReviewInfo.reset();
  if (launch->error != platform::ReviewErrorCode::NoError) {
    log(std::string("inAppReviewDialog Error While Showing..: ") +
        platform::toString(launch->error));
    logSimpleEvent("inAppReviewDialogFailed");
  } else {
    log("inAppReviewDialog Showing");
    logSimpleEvent("inAppReviewDialogShown");
  }
}

// ---- Per-frame step.

void CSUtility::step() {
  // The closes and failures noted by ad events are judged here, on the game's own frame, with a
  // close taken before a failure to show.
  if (rewardedVideoAdClosed) evaluateRewardedClose();
  if (rewardedVideoAdShowFailed) {
    rewardedVideoAdShowFailed = false;
    rewardedViewNotCompleted();
  }
  if (rewardedInterAdClosed) evaluateRewardedInterClose();
  if (OpenAdDismissed) {
    OpenAdDismissed = false;
    // The backdrop belongs to a scene and may be gone by now, hence the handle check.
    if (OpenAdBG) OpenAdBG->setActive(false);
  }
  if (CallInterAdClosedEvent) {
    log("Calling Inter Ad Closed Custom Event.");
    // Lowered before the call, so a close flagged while the callback runs is kept for the next
    // frame instead of being wiped.
    CallInterAdClosedEvent = false;
    if (InterAdClosedCallBack) {
      // Called through a copy because the callback may ask for another ad and so replace
      // InterAdClosedCallBack; assigning to a std::function while it runs would destroy the code
      // being executed.
      auto callback = InterAdClosedCallBack;
      callback();
    }
  }
}

}  // namespace game
