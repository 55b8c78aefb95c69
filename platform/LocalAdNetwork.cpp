#include "platform/LocalAdNetwork.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "platform/EventLog.h"

namespace platform {

namespace {

constexpr int kErrorNoFill = 3;
constexpr int kErrorInvalidRequest = 1;
constexpr int kErrorShow = 4;

AdError loadError(const std::string& adUnitId, const AdUnitBehaviour& b) {
  if (adUnitId.empty()) return {kErrorInvalidRequest, "Invalid request: the ad unit id is empty."};
  return {kErrorNoFill, b.error};
}

std::shared_ptr<const Image> solidImage(int w, int h, uint8_t r, uint8_t g, uint8_t b,
                                        std::string source) {
  auto img = std::make_shared<Image>();
  img->width = w;
  img->height = h;
  img->source = std::move(source);
  img->rgba.reserve(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
  for (int i = 0; i < w * h; ++i)
    img->rgba.insert(img->rgba.end(), {r, g, b, 255});
  return img;
}

}  // namespace

// The one full-screen ad on screen, if any.
struct LocalAdNetwork::FullScreenSlot {
  const void* who = nullptr;
  std::string kind;
  std::string adUnitId;
  double closesAt = 0;  // real time
  std::function<void()> closeEarly;
  // Ads that came on screen, by kind; kept across the ads that come and go.
  std::map<std::string, size_t> shown;
  std::shared_ptr<EventLog> log;  // what happened, for a person to read (or none)

  void record(nlohmann::json line) const {
    if (log) log->append(std::move(line));
  }

  void vacate() {
    who = nullptr;
    kind.clear();
    adUnitId.clear();
    closesAt = 0;
    closeEarly = nullptr;
  }
};

struct LocalAdNetwork::BannerRegistry {
  struct Entry {
    std::weak_ptr<BannerView> view;
    LocalAdNetwork::BannerInfo info;
  };
  std::vector<Entry> entries;
};

namespace {

// A loaded full-screen test ad. Shown once; stays on screen for the behaviour's show time.
template <class Interface>
class LocalFullScreen : public Interface,
                        public std::enable_shared_from_this<LocalFullScreen<Interface>> {
 public:
  LocalFullScreen(std::weak_ptr<Scheduler> scheduler,
                  std::shared_ptr<LocalAdNetwork::FullScreenSlot> slot, std::string kind,
                  std::string adUnitId, AdUnitBehaviour behaviour)
      : scheduler_(std::move(scheduler)),
        slot_(std::move(slot)),
        kind_(std::move(kind)),
        adUnitId_(std::move(adUnitId)),
        behaviour_(std::move(behaviour)) {}

  bool canShowAd() const override { return behaviour_.ready && !used_ && !destroyed_; }
  void destroy() override { destroyed_ = true; }
  const std::string& adUnitId() const override { return adUnitId_; }

 protected:
  void present(std::function<void(Reward)> onReward) {
    auto scheduler = scheduler_.lock();
    if (!scheduler) return;
    auto self = this->shared_from_this();
    // Each refusal says what stood in the way.
    std::string refusal;
    if (destroyed_)
      refusal = "The ad was destroyed.";
    else if (used_)
      refusal = "The ad has already been shown.";
    else if (slot_->who != nullptr)
      refusal =
          "Another full-screen ad (" + slot_->kind + " " + slot_->adUnitId + ") is on screen.";
    else if (behaviour_.failToShow)
      refusal = "The ad failed to show.";
    if (!refusal.empty()) {
      if (!destroyed_ && !used_ && slot_->who == nullptr) used_ = true;  // a failed show uses it
      event("show", "failed", refusal);
      scheduler->post([self, refusal] { self->failedToShow.invoke(AdError{kErrorShow, refusal}); });
      return;
    }
    used_ = true;
    event("show", "shown");
    onScreen_ = true;
    onReward_ = std::move(onReward);
    slot_->who = this;
    slot_->kind = kind_;
    slot_->adUnitId = adUnitId_;
    slot_->closesAt = scheduler->now() + behaviour_.showSeconds;
    ++slot_->shown[kind_];
    // The viewer's close, like every ad event, is heard between frames.
    slot_->closeEarly = [weak = this->weak_from_this(), scheduler = scheduler_] {
      if (auto s = scheduler.lock())
        s->post([weak] {
          if (auto ad = weak.lock()) ad->finish(false);
        });
    };
    scheduler->post([self] {
      if (self->destroyed_) return;
      self->opened.invoke();
      self->impression.invoke();
      self->paid.invoke(AdValue{"USD", 1500});
    });
    scheduler->after(behaviour_.showSeconds, [self] { self->finish(true); });
  }

 private:
  // Leaves the screen; called on the main thread.
  void finish(bool watchedToEnd) {
    if (!onScreen_) return;
    onScreen_ = false;
    if (slot_->who == this) slot_->vacate();
    auto scheduler = scheduler_.lock();
    if (!scheduler) return;
    auto self = this->shared_from_this();
    auto onReward = std::exchange(onReward_, nullptr);
    const bool earned = watchedToEnd && onReward && behaviour_.reward != RewardOutcome::ClosedEarly;
    const Reward reward{"coins", 1};
    event("close", watchedToEnd ? "watched to the end" : "closed early");
    if (earned && behaviour_.reward == RewardOutcome::Earned) {
      event("reward", "earned");
      onReward(reward);
      self->closed.invoke();
    } else if (earned) {
      // Late: the reward is reported one frame after the close.
      self->closed.invoke();
      scheduler->post([self, onReward, reward] {
        self->event("reward", "earned after the close");
        onReward(reward);
      });
    } else {
      self->closed.invoke();
    }
  }

  void event(const char* what, const std::string& outcome, const std::string& message = {}) const {
    nlohmann::json line = {
        {"event", what}, {"kind", kind_}, {"unit", adUnitId_}, {"outcome", outcome}};
    if (!message.empty()) line["message"] = message;
    slot_->record(std::move(line));
  }

  std::weak_ptr<Scheduler> scheduler_;
  std::shared_ptr<LocalAdNetwork::FullScreenSlot> slot_;
  std::string kind_;
  std::string adUnitId_;
  AdUnitBehaviour behaviour_;
  std::function<void(Reward)> onReward_;
  bool used_ = false;
  bool onScreen_ = false;
  bool destroyed_ = false;
};

class LocalInterstitial : public LocalFullScreen<InterstitialAd> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void show() override { present(nullptr); }
};

class LocalAppOpen : public LocalFullScreen<AppOpenAd> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void show() override { present(nullptr); }
};

class LocalRewarded : public LocalFullScreen<RewardedAd> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void show(std::function<void(Reward)> onReward) override { present(std::move(onReward)); }
};

class LocalRewardedInterstitial : public LocalFullScreen<RewardedInterstitialAd> {
 public:
  using LocalFullScreen::LocalFullScreen;
  void show(std::function<void(Reward)> onReward) override { present(std::move(onReward)); }
};

class LocalBanner : public BannerView, public std::enable_shared_from_this<LocalBanner> {
 public:
  LocalBanner(LocalAdNetwork& network, std::weak_ptr<Scheduler> scheduler, std::string adUnitId)
      : network_(&network), scheduler_(std::move(scheduler)), adUnitId_(std::move(adUnitId)) {}

  void loadAd(const AdRequest& request) override {
    auto scheduler = scheduler_.lock();
    if (!scheduler || destroyed_) return;
    const AdUnitBehaviour b = network_->recordLoad("banner", adUnitId_, request);
    const uint64_t attempt = ++attempt_;
    scheduler->after(b.loadSeconds, [self = shared_from_this(), b, attempt] {
      if (self->destroyed_ || attempt != self->attempt_) return;
      if (b.fill && !self->adUnitId_.empty()) {
        self->visible_ = true;
        self->network_->recordShown("banner");
        self->network_->record({{"event", "load"},
                                {"kind", "banner"},
                                {"unit", self->adUnitId_},
                                {"outcome", "shown"}});
        self->loaded.invoke();
      } else {
        const AdError error = loadError(self->adUnitId_, b);
        self->network_->record({{"event", "load"},
                                {"kind", "banner"},
                                {"unit", self->adUnitId_},
                                {"outcome", "failed"},
                                {"message", error.message}});
        self->failedToLoad.invoke(error);
      }
    });
  }
  void destroy() override {
    destroyed_ = true;
    visible_ = false;
  }
  bool visible() const override { return visible_ && !destroyed_; }

 private:
  LocalAdNetwork* network_;
  std::weak_ptr<Scheduler> scheduler_;
  std::string adUnitId_;
  uint64_t attempt_ = 0;
  bool visible_ = false;
  bool destroyed_ = false;
};

class LocalNativeAd : public NativeAd {
 public:
  explicit LocalNativeAd(const std::string& adUnitId)
      : icon_(solidImage(64, 64, 40, 120, 220, adUnitId + "/icon")),
        images_{solidImage(320, 180, 230, 230, 230, adUnitId + "/image")},
        adChoices_(solidImage(16, 16, 0, 0, 0, adUnitId + "/adchoices")) {}

  std::string headline() const override { return "Route 62 Test Ad"; }
  std::string body() const override { return "A test ad served by the local ad network."; }
  std::string callToAction() const override { return "Install"; }
  std::string store() const override { return "Test Store"; }
  std::string price() const override { return "Free"; }
  double starRating() const override { return 4.5; }
  std::shared_ptr<const Image> icon() const override { return icon_; }
  std::vector<std::shared_ptr<const Image>> images() const override { return images_; }
  std::shared_ptr<const Image> adChoicesLogo() const override { return adChoices_; }

  bool registerIconImageObject(engine::SceneObject& o) override { return accept(o); }
  bool registerHeadlineTextObject(engine::SceneObject& o) override { return accept(o); }
  bool registerBodyTextObject(engine::SceneObject& o) override { return accept(o); }
  bool registerCallToActionObject(engine::SceneObject& o) override { return accept(o); }
  size_t registerImageObjects(const std::vector<engine::SceneObject*>& objects) override {
    return static_cast<size_t>(
        std::count_if(objects.begin(), objects.end(),
                      [this](engine::SceneObject* o) { return o && accept(*o); }));
  }
  bool registerAdChoicesLogoObject(engine::SceneObject& o) override { return accept(o); }
  bool registerStoreObject(engine::SceneObject& o) override { return accept(o); }
  void destroy() override { destroyed_ = true; }

  // Test assets that a behaviour leaves out.
  void dropImages() { images_.clear(); }

 private:
  bool accept(const engine::SceneObject& o) const { return !destroyed_ && o.activeInHierarchy(); }

  std::shared_ptr<const Image> icon_;
  std::vector<std::shared_ptr<const Image>> images_;
  std::shared_ptr<const Image> adChoices_;
  bool destroyed_ = false;
};

class LocalNativeLoader : public NativeAdLoader,
                          public std::enable_shared_from_this<LocalNativeLoader> {
 public:
  LocalNativeLoader(LocalAdNetwork& network, std::weak_ptr<Scheduler> scheduler,
                    std::string adUnitId)
      : network_(&network), scheduler_(std::move(scheduler)), adUnitId_(std::move(adUnitId)) {}

  void loadAd(const AdRequest& request) override {
    auto scheduler = scheduler_.lock();
    if (!scheduler) return;
    const AdUnitBehaviour b = network_->recordLoad("native", adUnitId_, request);
    scheduler->after(b.loadSeconds, [self = shared_from_this(), b] {
      if (!b.fill || self->adUnitId_.empty()) {
        const AdError error = loadError(self->adUnitId_, b);
        self->network_->record({{"event", "load"},
                                {"kind", "native"},
                                {"unit", self->adUnitId_},
                                {"outcome", "failed"},
                                {"message", error.message}});
        self->failedToLoad.invoke(error);
        return;
      }
      self->network_->record({{"event", "load"},
                              {"kind", "native"},
                              {"unit", self->adUnitId_},
                              {"outcome", "loaded"}});
      auto ad = std::make_shared<LocalNativeAd>(self->adUnitId_);
      // A native unit that is not "ready" serves an ad without its main images.
      if (!b.ready) ad->dropImages();
      self->loaded.invoke(ad);
    });
  }

 private:
  LocalAdNetwork* network_;
  std::weak_ptr<Scheduler> scheduler_;
  std::string adUnitId_;
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(engine::Engine& engine, AdNetworkConfig config)
    : engine_(&engine),
      scheduler_(Scheduler::create(engine)),
      config_(std::move(config)),
      slot_(std::make_shared<FullScreenSlot>()),
      banners_(std::make_shared<BannerRegistry>()) {
  // The sample units always fill, as a network's published samples do.
  for (const char* id :
       {SampleAdUnits::Banner, SampleAdUnits::Interstitial, SampleAdUnits::Rewarded,
        SampleAdUnits::RewardedInterstitial, SampleAdUnits::AppOpen, SampleAdUnits::Native})
    if (!config_.units.contains(id)) config_.units[id] = AdUnitBehaviour{};
}

LocalAdNetwork::~LocalAdNetwork() = default;

void LocalAdNetwork::initialize(std::function<void()> onComplete) {
  ++initializeCalls_;
  scheduler_->after(config_.initSeconds, [this, onComplete = std::move(onComplete)] {
    initialized_ = true;
    record({{"event", "initialize"}, {"outcome", "ready"}});
    if (onComplete) onComplete();
  });
}

void LocalAdNetwork::recordTo(std::filesystem::path file) {
  slot_->log = std::make_shared<EventLog>(*engine_, std::move(file));
}

void LocalAdNetwork::record(nlohmann::json line) {
  slot_->record(std::move(line));
}

void LocalAdNetwork::setRequestConfiguration(const RequestConfiguration& configuration) {
  requestConfiguration_ = configuration;
}

AdUnitBehaviour LocalAdNetwork::recordLoad(const std::string& kind, const std::string& adUnitId,
                                           const AdRequest& request) {
  loads_.push_back({kind, adUnitId, request});
  return config_.behaviourOf(adUnitId);
}

void LocalAdNetwork::recordShown(const std::string& kind) {
  ++slot_->shown[kind];
}

size_t LocalAdNetwork::shownCount(const std::string& kind) const {
  const auto it = slot_->shown.find(kind);
  return it == slot_->shown.end() ? 0 : it->second;
}

size_t LocalAdNetwork::loadCount(const std::string& kind) const {
  return static_cast<size_t>(std::count_if(loads_.begin(), loads_.end(),
                                           [&](const LoadRecord& r) { return r.kind == kind; }));
}

template <class Concrete, class Interface>
void LocalAdNetwork::loadFullScreen(const char* kind, const std::string& adUnitId,
                                    const AdRequest& request, LoadHandler<Interface> handler) {
  const AdUnitBehaviour b = recordLoad(kind, adUnitId, request);
  scheduler_->after(b.loadSeconds, [this, kind, adUnitId, b, handler = std::move(handler)] {
    if (!b.fill || adUnitId.empty()) {
      const AdError error = loadError(adUnitId, b);
      record({{"event", "load"},
              {"kind", kind},
              {"unit", adUnitId},
              {"outcome", "failed"},
              {"message", error.message}});
      handler(nullptr, error);
      return;
    }
    record({{"event", "load"}, {"kind", kind}, {"unit", adUnitId}, {"outcome", "loaded"}});
    handler(std::make_shared<Concrete>(scheduler_, slot_, kind, adUnitId, b), std::nullopt);
  });
}

void LocalAdNetwork::loadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                      LoadHandler<InterstitialAd> handler) {
  loadFullScreen<LocalInterstitial, InterstitialAd>("interstitial", adUnitId, request,
                                                    std::move(handler));
}

void LocalAdNetwork::loadRewarded(const std::string& adUnitId, const AdRequest& request,
                                  LoadHandler<RewardedAd> handler) {
  loadFullScreen<LocalRewarded, RewardedAd>("rewarded", adUnitId, request, std::move(handler));
}

void LocalAdNetwork::loadRewardedInterstitial(const std::string& adUnitId, const AdRequest& request,
                                              LoadHandler<RewardedInterstitialAd> handler) {
  loadFullScreen<LocalRewardedInterstitial, RewardedInterstitialAd>(
      "rewarded-interstitial", adUnitId, request, std::move(handler));
}

void LocalAdNetwork::loadAppOpen(const std::string& adUnitId, Orientation /*orientation*/,
                                 const AdRequest& request, LoadHandler<AppOpenAd> handler) {
  loadFullScreen<LocalAppOpen, AppOpenAd>("app-open", adUnitId, request, std::move(handler));
}

std::shared_ptr<BannerView> LocalAdNetwork::createBanner(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) {
  auto view = std::make_shared<LocalBanner>(*this, scheduler_, adUnitId);
  std::erase_if(banners_->entries, [](const BannerRegistry::Entry& e) { return e.view.expired(); });
  banners_->entries.push_back({view, {adUnitId, size, position}});
  return view;
}

std::shared_ptr<NativeAdLoader> LocalAdNetwork::createNativeLoader(const std::string& adUnitId) {
  return std::make_shared<LocalNativeLoader>(*this, scheduler_, adUnitId);
}

AdSize LocalAdNetwork::adaptiveBannerSize(int width) const {
  // Anchored adaptive banners are a sixth of the width high (a tenth in landscape), 50 to 90 high.
  const int w = std::max(width, 1);
  const int h = std::clamp(orientation_ == Orientation::Portrait ? w / 6 : w / 10, 50, 90);
  return {w, h, AdSize::Kind::AnchoredAdaptive};
}

void LocalAdNetwork::setAppState(AppState state) {
  scheduler_->post([this, state] { appStateChanged.invoke(state); });
}

void LocalAdNetwork::closeShowing() {
  if (auto close = slot_->closeEarly) close();
}

std::vector<LocalAdNetwork::BannerInfo> LocalAdNetwork::visibleBanners() const {
  std::vector<BannerInfo> out;
  for (const auto& e : banners_->entries)
    if (auto v = e.view.lock(); v && v->visible()) out.push_back(e.info);
  return out;
}

std::optional<LocalAdNetwork::Showing> LocalAdNetwork::showing() const {
  if (slot_->who == nullptr) return std::nullopt;
  return Showing{slot_->kind, slot_->adUnitId, std::max(0.0, slot_->closesAt - scheduler_->now())};
}

}  // namespace platform
