#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "game/services/CrossPromotionData.h"
#include "game/services/PulseScale.h"

namespace game {

// One cross-promotion icon slot. Each activation of any slot shows the next promoted app; a tap
// opens its store page. The icon breathes while it is on screen.
class IconAds : public engine::Component, public PulseScale {
 public:
  engine::Handle<engine::Image> CPImage;
  CPTexture mData;

  static std::vector<CPTexture> mList;
  static int32_t cpIconIndex;

  void onAdClicked();

  void onEnable() override;
  void step() override;
  void onDisable() override { reset(); }
};

// The same breathing for an install button.
class InstallButtonAnimation : public engine::Component, public PulseScale {
 public:
  void step() override;
  void onDisable() override { reset(); }
};

}  // namespace game
