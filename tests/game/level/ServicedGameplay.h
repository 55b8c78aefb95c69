/*
 * Extends the gameplay fixture with local services and a CSUtility wired to test ad ids. SetUp
 * provides the services before it adds the CSUtility, and leaves the ad network unstarted: a test
 * that needs ads calls initAds() first. The service pointers are shared with the engine, so tests
 * can adjust and inspect the same instances the game uses.
 */
#pragma once

#include <memory>

#include "game/services/CSUtility.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalStoreReview.h"
#include "platform/LocalVantor.h"
#include "support/ShippedGameplay.h"

namespace gameplay_test {

// The shipped gameplay scene with the service object and the local ad network and analytics.
class ServicedGameplay : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    vantor = std::make_shared<platform::LocalVantor>(engine());
    vantor->serve({.seconds = 0});
    engine().provide<platform::Vantor>(vantor);
    network = std::make_shared<platform::LocalAdNetwork>(engine());
    // Start-up and a first load take 0.1 s each, about 0.2 s together, which fits within the 0.5 s
    // that initAds() runs.
    network->config().initSeconds = 0.1;
    network->config().defaults.loadSeconds = 0.1;
    network->config().defaults.showSeconds = 1;
    engine().provide<platform::AdNetwork>(network);
    engine().provide<platform::StoreReview>(std::make_shared<platform::LocalStoreReview>(engine()));
    auto& u = engine().createObject("CSUtility").addComponent<game::CSUtility>();
    u.EnableInAppReview = false;
    u.adTimerInter = 0;
    // The three tiers of a format share one id, so a test need not know which tier was requested.
    u.SimpleBannerIdHigh = u.SimpleBannerIdMed = u.SimpleBannerIdLow = "banner";
    u.BigBannerIdHigh = u.BigBannerIdMed = u.BigBannerIdLow = "bigbanner";
    u.InterestitialIdHigh = u.InterestitialIdMed = u.InterestitialIdLow = "inter";
    u.RewardedVideoIdHigh = u.RewardedVideoIdMed = u.RewardedVideoIdLow = "rewarded";
    utility = &u;
  }
  // Starts the ad network as the consent screen does, and lets the first loads answer.
  void initAds() {
    utility->initCSUtility(true, platform::AdSize::Banner(), platform::AdPosition::Top, false);
    runFor(0.5);
  }
  bool bannerAt(platform::AdPosition position) const {
    for (const auto& b : network->visibleBanners())
      if (b.position == position) return true;
    return false;
  }

  std::shared_ptr<platform::LocalVantor> vantor;
  std::shared_ptr<platform::LocalAdNetwork> network;
  game::CSUtility* utility = nullptr;
};

}  // namespace gameplay_test
