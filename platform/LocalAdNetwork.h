#pragma once

#include <filesystem>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/AdNetwork.h"
#include "platform/AdUnitBehaviour.h"
#include "platform/Scheduler.h"

namespace engine {
class Engine;
}

namespace platform {

// The ad network as it behaves on this machine: it serves test ads whose fill, load time,
// readiness, show failure and viewer (reward outcome, time on screen) follow the behaviour of their
// ad unit id, so every path of the game's ad code can be produced on purpose. Full-screen ads stay
// "on screen" for their show time and then close by themselves; closeShowing() is the viewer
// pressing close early.
class LocalAdNetwork : public AdNetwork {
 public:
  LocalAdNetwork(engine::Engine& engine, AdNetworkConfig config = {});
  ~LocalAdNetwork() override;

  void initialize(std::function<void()> onComplete) override;
  void setRequestConfiguration(const RequestConfiguration& configuration) override;
  void loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                        LoadHandler<InterstitialAd> handler) override;
  void loadRewarded(const std::string& adUnitId, const AdRequest& request,
                    LoadHandler<RewardedAd> handler) override;
  void loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                LoadHandler<RewardedInterstitialAd> handler) override;
  void loadAppOpen(const std::string& adUnitId, Orientation orientation, const AdRequest& request,
                   LoadHandler<AppOpenAd> handler) override;
  std::shared_ptr<BannerView> createBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  std::shared_ptr<NativeAdLoader> createNativeLoader(const std::string& adUnitId) override;
  AdSize adaptiveBannerSize(int width) const override;
  Orientation orientation() const override { return orientation_; }

  // Control, for tests, scripts and the desktop.
  AdNetworkConfig& config() { return config_; }
  void setBehaviour(const std::string& adUnitId, const AdUnitBehaviour& behaviour) {
    config_.units[adUnitId] = behaviour;
  }
  void setOrientation(Orientation o) { orientation_ = o; }
  // The app goes to the background or comes back; listeners hear it between frames.
  void setAppState(AppState state);
  // The viewer closes the full-screen ad on screen now (before its end: no reward).
  void closeShowing();

  // What the game asked for.
  struct LoadRecord {
    std::string kind;  // "interstitial", "rewarded", "rewarded-interstitial", "app-open", "banner",
                       // "native"
    std::string adUnitId;
    AdRequest request;
  };
  const std::vector<LoadRecord>& loads() const { return loads_; }
  size_t loadCount(const std::string& kind) const;
  int initializeCalls() const { return initializeCalls_; }
  bool initialized() const { return initialized_; }
  const std::optional<RequestConfiguration>& requestConfiguration() const {
    return requestConfiguration_;
  }

  struct BannerInfo {
    std::string adUnitId;
    AdSize size;
    AdPosition position;
  };
  std::vector<BannerInfo> visibleBanners() const;

  struct Showing {
    std::string kind;
    std::string adUnitId;
    double secondsLeft;  // until it closes by itself (the desktop's countdown)
  };
  std::optional<Showing> showing() const;
  // How many ads of the kind came on screen: full-screen ads when they open, banners (of either
  // size, kind "banner") when they load and become visible.
  size_t shownCount(const std::string& kind) const;

  // Writes every initialisation, load, show, reward and close (kind, unit id, outcome, time) as a
  // JSON line to `file` (the data directory's kEventsFile).
  static constexpr const char* kEventsFile = "ad-events.jsonl";
  void recordTo(std::filesystem::path file);
  // Ad side: one line of that record.
  void record(nlohmann::json line);

  // Ad side: records a load and answers the behaviour of its id.
  AdUnitBehaviour recordLoad(const std::string& kind, const std::string& adUnitId,
                             const AdRequest& request);
  // Ad side: an ad of the kind came on screen.
  void recordShown(const std::string& kind);
  struct FullScreenSlot;  // the ad on screen, shared with the ads
  struct BannerRegistry;

 private:
  template <class Concrete, class Interface>
  void loadFullScreen(const char* kind, const std::string& adUnitId, const AdRequest& request,
                      LoadHandler<Interface> handler);

  engine::Engine* engine_;
  std::shared_ptr<Scheduler> scheduler_;
  AdNetworkConfig config_;
  std::shared_ptr<FullScreenSlot> slot_;
  std::shared_ptr<BannerRegistry> banners_;
  std::vector<LoadRecord> loads_;
  std::optional<RequestConfiguration> requestConfiguration_;
  Orientation orientation_ = Orientation::Landscape;
  int initializeCalls_ = 0;
  bool initialized_ = false;
};

}  // namespace platform
