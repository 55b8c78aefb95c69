#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "platform/AdTypes.h"
#include "platform/Image.h"

namespace engine {
class SceneObject;
}

namespace platform {

// The ad network's own sample ad units, which always fill with test ads. Test mode swaps every
// configured id for the sample of its kind.
struct SampleAdUnits {
  static constexpr const char* Banner = "r62-sample/banner";
  static constexpr const char* Interstitial = "r62-sample/interstitial";
  static constexpr const char* Rewarded = "r62-sample/rewarded";
  static constexpr const char* RewardedInterstitial = "r62-sample/rewarded-interstitial";
  static constexpr const char* AppOpen = "r62-sample/app-open";
  static constexpr const char* Native = "r62-sample/native";
};

// A full-screen ad that has loaded. Its events arrive on the main thread, between frames.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  // Whether the network would show it now.
  virtual bool canShowAd() const = 0;
  virtual void destroy() = 0;
  virtual const std::string& adUnitId() const = 0;

  engine::Event<> opened;  // on screen
  engine::Event<> closed;  // gone from the screen
  engine::Event<> impression;
  engine::Event<> clicked;
  engine::Event<AdError> failedToShow;
  engine::Event<AdValue> paid;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  virtual void show() = 0;
};

// Rewarded and rewarded-interstitial ads: `onReward` runs when the viewer has earned the reward.
class RewardedAd : public FullScreenAd {
 public:
  virtual void show(std::function<void(Reward)> onReward) = 0;
};

class RewardedInterstitialAd : public FullScreenAd {
 public:
  virtual void show(std::function<void(Reward)> onReward) = 0;
};

// A banner strip in one of the anchor positions; visible once it has loaded.
class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void destroy() = 0;
  virtual bool visible() const = 0;

  engine::Event<> loaded;
  engine::Event<AdError> failedToLoad;
  engine::Event<> opened;  // the viewer tapped it and left the app
  engine::Event<> closed;  // the viewer came back
};

// A native ad: assets the game puts into its own widgets, and the registration of those widgets
// so taps and impressions are counted. Missing assets read as empty; registering answers whether
// the network accepted the object.
class NativeAd {
 public:
  virtual ~NativeAd() = default;
  virtual std::string headline() const = 0;
  virtual std::string body() const = 0;
  virtual std::string callToAction() const = 0;
  virtual std::string store() const = 0;
  virtual std::string price() const = 0;
  virtual double starRating() const = 0;
  virtual std::shared_ptr<const Image> icon() const = 0;
  virtual std::vector<std::shared_ptr<const Image>> images() const = 0;
  virtual std::shared_ptr<const Image> adChoicesLogo() const = 0;

  virtual bool registerIconImageObject(engine::SceneObject& object) = 0;
  virtual bool registerHeadlineTextObject(engine::SceneObject& object) = 0;
  virtual bool registerBodyTextObject(engine::SceneObject& object) = 0;
  virtual bool registerCallToActionObject(engine::SceneObject& object) = 0;
  // Answers how many of the objects were accepted.
  virtual size_t registerImageObjects(const std::vector<engine::SceneObject*>& objects) = 0;
  virtual bool registerAdChoicesLogoObject(engine::SceneObject& object) = 0;
  virtual bool registerStoreObject(engine::SceneObject& object) = 0;
  virtual void destroy() = 0;
};

class NativeAdLoader {
 public:
  virtual ~NativeAdLoader() = default;
  virtual void loadAd(const AdRequest& request) = 0;

  engine::Event<std::shared_ptr<NativeAd>> loaded;
  engine::Event<AdError> failedToLoad;
};

// The mobile ad network client. Every completion is delivered on the main thread between frames
// (through the engine's platform events), never inside the call that started it.
class AdNetwork {
 public:
  template <class Ad>
  using LoadHandler = std::function<void(std::shared_ptr<Ad>, std::optional<AdError>)>;

  virtual ~AdNetwork() = default;

  virtual void initialize(std::function<void()> onComplete) = 0;
  virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;

  virtual void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadHandler<InterstitialAd> handler) = 0;
  virtual void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                            LoadHandler<RewardedAd> handler) = 0;
  virtual void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                        LoadHandler<RewardedInterstitialAd> handler) = 0;
  virtual void loadAppOpen(const std::string& adUnitId, Orientation orientation,
                           const AdRequest& request, LoadHandler<AppOpenAd> handler) = 0;
  virtual std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  virtual std::shared_ptr<NativeAdLoader> createNativeLoader(const std::string& adUnitId) = 0;

  // The anchored adaptive banner size for the current orientation at `width`.
  virtual AdSize adaptiveBannerSize(int width) const = 0;
  virtual Orientation orientation() const = 0;

  // The app going to the background and coming back.
  engine::Event<AppState> appStateChanged;
};

}  // namespace platform
