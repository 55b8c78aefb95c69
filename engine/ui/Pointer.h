#pragma once

#include "engine/core/Math.h"

namespace engine {

class Engine;

// The primary pointer as the game reads it: its screen position (pixels, origin bottom-left) and
// whether its primary button is held. The desktop writes it from the mouse; scripts set it.
class Pointer {
 public:
  explicit Pointer(Engine& /*engine*/) {}
  Vec2 position{0, 0};
  bool primaryHeld = false;
};

}  // namespace engine
