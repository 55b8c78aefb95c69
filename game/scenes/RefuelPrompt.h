#pragma once

#include "engine/core/Component.h"

namespace game {

// The gameplay screen's answer to an empty tank: while a level runs and the driven bus has no
// fuel left, the refuel panel is up (pay, watch a video, or give up with "No Fuel"). It waits
// while the objective is on screen, so a leg starts before the offer, and while the game holds
// the bus.
class RefuelPrompt : public engine::Component {
 public:
  void step() override;
};

}  // namespace game
