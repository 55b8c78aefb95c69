#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/AdNetwork.h"

namespace game {

// Turns a panel of the game's own widgets into a native ad: hidden when its scene starts, it asks
// for one ad and shows itself once the ad has loaded; the next frame fills the widgets and
// registers them with the ad network.
class CSNativeAds : public engine::Component {
 public:
  std::string ZelmarNativeAdID;
  engine::Handle<engine::Image> iconImage;
  engine::Handle<engine::Image> AdChoices;
  engine::Handle<engine::Image> BodyImage;
  engine::Handle<engine::Text> TitleText;
  engine::Handle<engine::Text> BodyText;
  engine::Handle<engine::Text> CallToActionText;
  engine::Handle<engine::Text> Store;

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
