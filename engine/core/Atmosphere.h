#pragma once

#include "engine/core/Component.h"

namespace engine {

// How weather changes the look of the world while its object is active: denser fog, dimmer light
// and rain streaks across the view. The desktop renderer takes the strongest of each among the
// active ones; headless runs carry it unused.
class Atmosphere : public Component {
 public:
  float fogDensity = 0;  // exponential-squared, per metre; used when denser than the scene's
  float light = 1;       // sun and sky brightness, 0..1
  float rain = 0;        // streaks, 0 (none) to 1 (a downpour)
};

}  // namespace engine
