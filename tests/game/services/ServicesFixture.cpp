/*
 * Sets up the local services and the two scenes that the service tests share. The constructor
 * installs the services in the engine, makeUtility then builds the splash scene and its utility,
 * and initAds starts the ads on that utility, so the calls have to come in this order. The tests
 * keep the service pointers to steer behaviour and read results.
 */
#include "ServicesFixture.h"

#include "engine/core/Engine.h"

namespace services_test {

ServicesTest::ServicesTest()
    : network(std::make_shared<platform::LocalAdNetwork>(engine())),
      vantor(std::make_shared<platform::LocalVantor>(engine())),
      review(std::make_shared<platform::LocalStoreReview>(engine())),
      images(std::make_shared<platform::LocalImageDownloader>(engine())),
      opener(std::make_shared<platform::RecordingUrlOpener>()) {
  engine().provide<platform::AdNetwork>(network);
  engine().provide<platform::Vantor>(vantor);
  engine().provide<platform::StoreReview>(review);
  engine().provide<platform::ImageDownloader>(images);
  engine().provide<platform::UrlOpener>(opener);
  // Start-up and a default load take 0.2 s together, which fits in the 0.5 s that initAds plays.
  network->config().initSeconds = 0.1;
  network->config().defaults.loadSeconds = 0.1;
  vantor->serve({.seconds = 0});
}

game::CSUtility& ServicesTest::makeUtility(const Configure& configure) {
  // Copies configure, since the engine keeps this builder after makeUtility has returned and the
  // argument may be a temporary.
  engine().scenes().registerScene(0, "Splash", [this, configure](engine::Engine& e) {
    auto& u = e.createObject("CSUtility").addComponent<game::CSUtility>();
    u.SplashSceneName = "Splash";
    u.MainMenuSceneName = "MainMenu";
    u.MainMenuSceneNumber = 1;
    u.EnableLogs = true;
    const char* kinds[] = {"open", "banner", "bigbanner", "inter", "rewarded", "rinter"};
    // The rows must stay in the order of kinds and the columns in the order of tiers. Row 3,
    // column 2 gives "inter-low".
    std::string* ids[][3] = {{&u.OpenAdIDHigh, &u.OpenAdIDMed, &u.OpenAdIDLow},
                             {&u.SimpleBannerIdHigh, &u.SimpleBannerIdMed, &u.SimpleBannerIdLow},
                             {&u.BigBannerIdHigh, &u.BigBannerIdMed, &u.BigBannerIdLow},
                             {&u.InterestitialIdHigh, &u.InterestitialIdMed, &u.InterestitialIdLow},
                             {&u.RewardedVideoIdHigh, &u.RewardedVideoIdMed, &u.RewardedVideoIdLow},
                             {&u.RewardedInterestitialIdHigh, &u.RewardedInterestitialIdMed,
                              &u.RewardedInterestitialIdLow}};
    const char* tiers[] = {"high", "med", "low"};
    for (size_t k = 0; k < 6; ++k)
      for (size_t t = 0; t < 3; ++t)
        *ids[k][t] = std::string(kinds[k]) + "-" + tiers[t];
    // Runs after the defaults, so a test can override them. utility() is not set yet, so the
    // callback has to use its parameter.
    if (configure) configure(u);
    utility_ = &u;
  });
  engine().scenes().registerScene(1, "MainMenu", [](engine::Engine& e) { e.createObject("Menu"); });
  engine().scenes().load(0);
  frame();
  return *utility_;
}

void ServicesTest::initAds(bool consent) {
  // Uses the pointer that makeUtility sets, which is null before that call.
  utility_->initCSUtility(consent, platform::AdSize::Banner(), platform::AdPosition::Top, false);
  runFor(0.5);
}

bool ServicesTest::said(const std::string& msg) {
  return saidCount(msg) > 0;
}

size_t ServicesTest::saidCount(const std::string& msg) {
  // Adds the prefix of the utility's log lines, so tests pass the message alone.
  return log().count("CustomUtilitiesSettings: " + msg);
}

}  // namespace services_test
