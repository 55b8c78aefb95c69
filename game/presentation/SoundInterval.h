#pragma once

#include "engine/core/Component.h"

namespace game {

// Repeats an ambient sound: while its object is active, the audio source on that object plays
// 2 seconds after activation and then every 10 seconds of game time.
class SoundInterval : public engine::Component {
 public:
  static constexpr double kFirstDelay = 2.0;
  static constexpr double kInterval = 10.0;

  void onEnable() override;
  void onDisable() override;
};

}  // namespace game
