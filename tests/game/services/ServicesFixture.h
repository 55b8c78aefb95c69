#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/services/CSUtility.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalImageDownloader.h"
#include "platform/LocalStoreReview.h"
#include "platform/LocalVantor.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"

namespace services_test {

// A fresh engine with the local services installed, a splash scene (0) holding a CSUtility with
// named ad unit ids and logs on, and an empty main menu (1).
class ServicesTest : public testing_support::EngineTest {
 protected:
  using Configure = std::function<void(game::CSUtility&)>;

  ServicesTest();

  // Loads the splash scene with a CSUtility configured by `configure` and runs its first frame.
  game::CSUtility& makeUtility(const Configure& configure = {});
  // initCSUtility as the consent screen calls it, then frames until the ad network is ready and
  // the first loads have answered.
  void initAds(bool consent = true);
  // The utility's gated log line for `msg` was written.
  bool said(const std::string& msg);
  size_t saidCount(const std::string& msg);
  // Moves the device clock on, as time passes between ads.
  void wait(std::chrono::seconds s) { engine().wallClock().advance(s); }

  game::CSUtility& utility() { return *utility_; }

  std::shared_ptr<platform::LocalAdNetwork> network;
  std::shared_ptr<platform::LocalVantor> vantor;
  std::shared_ptr<platform::LocalStoreReview> review;
  std::shared_ptr<platform::LocalImageDownloader> images;
  std::shared_ptr<platform::RecordingUrlOpener> opener;

 private:
  game::CSUtility* utility_ = nullptr;
};

}  // namespace services_test
