#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "game/services/ServiceWidgets.h"
#include "platform/AdNetwork.h"

namespace game {

// Turns a panel of the game's own widgets into a native ad: hidden when its scene starts, it asks
// for one ad and shows itself once the ad has loaded; the next frame fills the widgets and
// registers them with the ad network.
class CSNativeAds : public engine::Component {
 public:
  std::string ZelmarNativeAdID;
  engine::Handle<AdPicture> iconImage;
  engine::Handle<AdPicture> AdChoices;
  engine::Handle<AdPicture> BodyImage;
  engine::Handle<AdText> TitleText;
  engine::Handle<AdText> BodyText;
  engine::Handle<AdText> CallToActionText;
  engine::Handle<AdText> Store;

  std::shared_ptr<platform::NativeAd> nativeAd;
  bool nativeAdLoaded = false;
  std::vector<engine::SceneObject*> bodyImagesList;

  void RequestNativeAd();
  void HandleNativeAdLoaded(std::shared_ptr<platform::NativeAd> ad);
  void HandleNativeAdFailedToLoad(const platform::AdError& error);
  void showNativeAd();

  void start() override;
  void step() override { showNativeAd(); }
  void onDisable() override;

 private:
  void log(const std::string& msg);
  std::shared_ptr<platform::NativeAdLoader> loader_;
};

}  // namespace game
