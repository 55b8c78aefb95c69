#pragma once

#include <limits>

#include "engine/core/Component.h"

namespace engine {

// A pedal of the driving HUD (gas or brake). It counts as pressed while the player holds it; its
// input rises towards 1 while pressed and falls back to 0 when let go, at `riseRate` and
// `fallRate` per second (infinite: at once).
class Pedal : public Component {
 public:
  bool pressed() const { return pressed_; }
  void press() { pressed_ = true; }
  // Let go: no longer pressed, and the input drops to 0 at once.
  void release();
  float input() const { return input_; }

  void step() override;

  float riseRate = std::numeric_limits<float>::infinity();
  float fallRate = std::numeric_limits<float>::infinity();

 private:
  bool pressed_ = false;
  float input_ = 0;
};

}  // namespace engine
