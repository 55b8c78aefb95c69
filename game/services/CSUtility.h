#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/CrossPromotionData.h"
#include "game/state/RemoteValueReader.h"
#include "platform/AdNetwork.h"
#include "platform/RemoteValue.h"
#include "platform/StoreReview.h"
#include "platform/Vantor.h"

namespace game {

// The one service object between the game and the ad network, the analytics / remote
// configuration provider, the store's review dialog and the quality-control plug-in. It lives in
// the splash scene and survives every scene load. Service completions only set flags; the game's
// callbacks run from its per-frame step, so game code is never re-entered from a service. It is
// the game's remote-value reader while it lives.
class CSUtility : public engine::Component, public RemoteValueReader {
 public:
  using AdPosition = platform::AdPosition;
  using AdSize = platform::AdSize;
  using TimePoint = engine::WallClock::TimePoint;

  // The single instance; registers the first one found in the loaded scenes when none is.
  static CSUtility* Instance();
  static bool EnableTestMode;

  // ---- Settings (defaults here; the splash scene's content may override them).
  std::string sdkVersion = "4.2";
  std::string SplashSceneName;
  std::string MainMenuSceneName;
  int MainMenuSceneNumber = 1;  // the number the main menu is loaded by
  bool GetValuesFromVantor = false;
  bool EnableLogs = false;
  bool UseTrippleIDs = false;
  bool DoubleBannerAds = false;
  bool EnableOpenAds = true;
  bool EnableCrossPromo = false;
  bool EnableCrossPromoIcon = false;
  int32_t CrossPromoCount = 2;
  bool EnableBannerOnInit = false;
  bool EnableRewardedInterestitial = false;
  std::string OpenAdIDHigh, OpenAdIDMed, OpenAdIDLow;
  std::string SimpleBannerIdHigh, SimpleBannerIdMed, SimpleBannerIdLow;
  std::string BigBannerIdHigh, BigBannerIdMed, BigBannerIdLow;
  std::string InterestitialIdHigh, InterestitialIdMed, InterestitialIdLow;
  std::string RewardedVideoIdHigh, RewardedVideoIdMed, RewardedVideoIdLow;
  std::string RewardedInterestitialIdHigh, RewardedInterestitialIdMed, RewardedInterestitialIdLow;
  bool EnableQualityControl = false;
  std::string SDK_CP_Data;
  float maxWaitToShowOpenAd = 7;
  int32_t adTimerInter = 30;
  bool EnableInAppReview = true;
  bool enableVantorLogs = true;
  bool ShowMultipleOpenAds = true;

  // Scene references of the full-screen cross-promotion and the open-ad backdrop.
  engine::ObjectHandle CPInter;
  engine::Handle<engine::Image> CPImage;
  engine::Handle<engine::Image> CPImageClickable;  // its object carries the button
  engine::ObjectHandle crossImage;
  engine::ObjectHandle CrossAdTimer;
  engine::Handle<engine::Text> timerText;
  engine::Handle<engine::Button> CPAdClose;
  engine::ObjectHandle OpenAdBG;

  // ---- State shared by the ad kinds.
  bool _Consent = true;
  bool AdsSDKInitialized = false;
  bool _VantorOkToUse = false;
  platform::RemoteValueMap defaults;
  std::function<void(platform::RemoteValueMap&)> customRemoteValuesFuntion;
  std::function<void()> SDKInitSuccessCallback;
  bool logOnce = true;
  TimePoint lastAdShownTime{};
  bool AdShowingAtTheMoment = false;
  engine::SequenceId splashWait = 0;
  // While the consent question is open nothing leaves the splash and no app-open ad loads; what
  // fell due meanwhile runs when the answer starts the ads (initCSUtility).
  bool startupHeldForConsent = false;
  bool startupStepDue = false;
  bool splashHandOffDue = false;
  platform::StoreReview* _reviewManager = nullptr;
  std::optional<platform::ReviewTicket> _playReviewInfo;
  bool CurrentBannerTypeIsAdaptive = false;

  // ---- Start-up, remote values, analytics, log.
  void initCSUtility(bool PersonalizedContent, AdSize DefaultBannerSize,
                     AdPosition DefaultBannerPosition, bool isDefaultBannerAdaptive);
  void setCustomRemoteValues(std::function<void(platform::RemoteValueMap&)> fn) {
    customRemoteValuesFuntion = std::move(fn);
  }
  void setSDKInitCallback(std::function<void()> fn) { SDKInitSuccessCallback = std::move(fn); }
  bool isSDKInitialized() const { return AdsSDKInitialized; }
  static bool getTestMode() { return EnableTestMode; }
  void logSimpleEvent(const std::string& eventName);
  void logParameterizedEvent(const std::string& eventName, const std::string& parameterName,
                             const std::string& parameterValue);
  void log(const std::string& msg);
  platform::RemoteConfigValue getRemoteValue(const std::string& key);
  int64_t getRemoteLong(const std::string& key, int64_t DefaultValue);
  bool getRemoteValuebool(const std::string& key, bool DefaultValue) override;
  double getValueDouble(const std::string& key, double DefaultValue);
  std::string getValueString(const std::string& key, const std::string& DefaultValue);
  void ShowRateUsDialog();
  // The consent screen calls this when it puts its question up.
  void holdStartupForConsent() { startupHeldForConsent = true; }

  void initAdsSDKs();
  void InitializeVantor();
  void FetchComplete(platform::TaskStatus fetch);
  engine::Sequence MaxWaitToSwitchScenes();
  engine::Sequence loadAppReviewDialog();
  engine::Sequence showInAppReview();

  // ---- Interstitial, rewarded and rewarded-interstitial ads.
  std::shared_ptr<platform::InterstitialAd> interstitial;
  int32_t currrentInterID = 1;
  platform::AdRequest Interrequest;
  int32_t adCounter = 0;
  bool cpHasFailed = false;
  std::function<void()> InterAdClosedCallBack;
  bool CallInterAdClosedEvent = false;
  std::shared_ptr<platform::RewardedAd> rewardedVideoAd;
  int32_t currentRewardedAdID = 1;
  std::string currentRewardVideoAdID;
  platform::AdRequest RewardedAdRequest;
  std::function<void()> rewardedVideoAdCallbackAction;
  // The request's action for a view that ends without its reward and without the failure action:
  // the viewer closed it early, it failed to show, or the network could not even try.
  std::function<void()> rewardedVideoAdNotCompletedAction;
  bool rewardedVideoAdisCompleted = false;
  bool rewardedVideoAdClosed = false;
  bool rewardedVideoAdShowFailed = false;  // evaluated in the next frame, as a close is
  std::shared_ptr<platform::RewardedInterstitialAd> rewardedInterstitialAd;
  int32_t currentRewardedInterID = 1;
  platform::AdRequest RewardedInterRequest;
  std::function<void()> rewardedInterCompletedCallBack, rewardedInterNotCompletedCallBack;
  bool rewardedInterAdCompleted = false;
  bool rewardedInterAdClosed = false;

  bool ShowInterestitial(std::function<void()> InterestitialAdClosedEvent);
  bool canShowInterBecauseOfTimeCheck();
  // `rewardedNotCompleted` (optional) runs when the request ends with neither of the other two:
  // at once when the network is not started or no ad was ever loaded, else in the first frame
  // after the ad closed without its reward or failed to show.
  void showRewardedVideoAds(std::function<void()> rewardedAdCompleted,
                            std::function<void()> rewardedFailedCallback,
                            std::function<void()> rewardedNotCompleted = {});
  bool isRewardedVideoAdAvailable() const;
  void showRewardedIntertitial(std::function<void()> rewardedInterestitalCompleted,
                               std::function<void()> rewardedInterestitalNotCompleted,
                               std::function<void()> rewardedInterFailedCallback);
  bool isRewardedIntertitialAvailable() const;
  void loadInterestitials();
  void loadRewardedVideoAds();
  void loadRewardedInterestitial();
  void adLoadCallback(std::shared_ptr<platform::RewardedInterstitialAd> ad,
                      std::optional<platform::AdError> error);

  // ---- Banners.
  std::shared_ptr<platform::BannerView> SimplebannerView, BigBannerView;
  int32_t currentBannerID = 1, currentBigBannerID = 1;
  platform::AdRequest SimpleBannerRequest, BigBannerRequest;
  AdSize CurrentSimpleBannerSize = AdSize::Banner();
  AdPosition CurrentSimpleBannerPosition = AdPosition::Top;
  AdPosition CurrentBigBannerPosition = AdPosition::BottomLeft;
  bool isBannerAdaptive = false;
  bool bannerBeingShown = false, BigbannerBeingShown = false;
  bool bannerHideCallSent = false, bigBannerHideCallSent = false;
  bool bannerCalledBeforeInit = false;
  bool CpClosedBannerWasBeingShown = false, CpClosedBigBannerWasBeingShown = false;

  void ShowBanner(AdSize adSize, AdPosition bannerPosition);
  void hideBanner();
  void showBigBanner(AdPosition bigBannerPosition);
  void hideBigBanner();
  bool canShowDoubleBanners() const { return DoubleBannerAds; }
  // Full-screen content covers the screen: banners on screen go and are remembered...
  void takeDownBannersForFullScreen();
  // ...and come back when it has gone.
  void restoreBannersAfterFullScreen();

  // ---- App-open ads.
  std::shared_ptr<platform::AppOpenAd> Openad;
  TimePoint loadTime{};
  int32_t CurrentOpenAdID = 1;
  std::string _OpenAdID;
  bool isShowingOpenAd = false;
  bool OpenAdDismissed = false;
  bool openAdShowPending = false;  // shown, not yet on screen
  bool openAdIsShownOnceOnStart = false;

  bool IsOpenAdAvailable();
  void showOpeanAdOnStartup();
  void LoadOpenAd();
  void showOpenAd();
  void showOpenAdInternal();
  bool shouldShowOpenAdOnAppStateChanged();
  void OnAppStateChanged(platform::AppState state);

  // ---- Cross-promotion.
  std::vector<CPTexture> interCPFinalData, IconCPFinalData;
  CPTexture interTexture, IconTexture;
  bool CPDataReady = false;
  int32_t CpInterIndex = 0;
  bool CPisBeingShown = false;
  int32_t timer = 0;

  void fetchCPData();
  engine::Sequence setCPTexture(std::string url,
                                std::function<void(std::shared_ptr<engine::Texture>)> mCallBack);
  const std::vector<CPTexture>* getIconCPData() const;
  void showCPAd();
  void onAdCPShown();
  void onCPAdClosed();
  void onAdCPClicked();
  engine::Sequence startAdCloseTimer();

  // ---- Hooks.
  void wake() override;
  void start() override;
  void step() override;

 private:
  static engine::Handle<CSUtility> _Instance;
  static void registerInstance(CSUtility& utility);

  static const char* yesNo(bool b) { return b ? "true" : "false"; }
  platform::AdNetwork& network();
  platform::Vantor& vantor();
  TimePoint now() const;
  bool splashIsActive() const;
  void loadMainMenu();
  void stopSplashWait();
  void releaseStartupHold();
  platform::AdRequest fullScreenRequest() const;
  void useSampleAdUnits();
  void onAdsInitialized();
  void attachInterstitialEvents(platform::InterstitialAd& ad);
  void attachRewardedEvents(platform::RewardedAd& ad);
  void attachRewardedInterEvents(platform::RewardedInterstitialAd& ad);
  void attachBannerEvents(platform::BannerView& view, bool big);
  void detach(platform::BannerView& view);
  void detach(platform::FullScreenAd& ad);
  void onBannerFailed(bool big, const platform::AdError& error);
  void attachOpenAdEvents(platform::AppOpenAd& ad);
  void onOpenAdLoaded(std::shared_ptr<platform::AppOpenAd> ad);
  void onOpenAdFailed(const platform::AdError& error);
  void evaluateRewardedClose();
  void rewardedViewNotCompleted();
  void evaluateRewardedInterClose();
  void applyRemoteValues();
  void buildDefaults();
  void openStorePage(const CPTexture& promotion);

  // Makes a completion handler that does nothing once this object is gone.
  template <class F>
  auto whileAlive(F f) {
    return [self = engine::Handle<CSUtility>(this), f](auto&&... args) {
      if (self) f(std::forward<decltype(args)>(args)...);
    };
  }

  // Rewards belong to the view they were earned in: one reported after that view was judged (or
  // during a later one) is dropped instead of crediting another view.
  uint64_t rewardedView_ = 0;
  bool rewardedViewOpen_ = false;
  uint64_t rewardedInterView_ = 0;
  bool rewardedInterViewOpen_ = false;
  uint64_t appStateSubscription_ = 0;
  engine::SequenceId closeTimer_ = 0;
};

}  // namespace game
