#pragma once

namespace game {

// The breathing of promotion icons and install buttons: 0.01 a frame between about 0.9 and 1.0,
// starting by shrinking from 1.
struct PulseScale {
  float scale = 1;
  bool tempFlag = false;  // true while growing

  // One frame's step; answers the new scale.
  float advance() {
    scale += tempFlag ? 0.01f : -0.01f;
    if (scale > 1.0f || scale < 0.9f) tempFlag = scale < 0.9f;
    return scale;
  }
  void reset() { scale = 1; }
};

}  // namespace game
