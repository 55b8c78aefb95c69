#pragma once

namespace game {

// The on-screen marker of a destination; implemented on the destination's object or below it, and
// found there by the stop when it wakes (skipped when absent).
class DestinationIndicatorHooks {
 public:
  virtual ~DestinationIndicatorHooks() = default;
  // Shows the marker's arrow.
  virtual void ShowArrow() = 0;
};

}  // namespace game
