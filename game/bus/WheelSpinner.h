#pragma once

#include "engine/core/Component.h"

namespace game {

// Turns its object (a wheel mesh) about its local X axis while enabled: the wheels of scripted
// traffic, which has no physics wheels of its own.
class WheelSpinner : public engine::Component {
 public:
  float degreesPerSecond = 360;

  void step() override;
};

}  // namespace game
