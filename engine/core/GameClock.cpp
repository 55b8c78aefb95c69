#include "engine/core/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::beginFrame(float realSeconds) {
  ++frame_;
  realDelta_ = std::max(realSeconds, 0.0f);
  realTime_ += realDelta_;
  delta_ = std::min(realDelta_, kMaxDelta) * timeScale_;
  gameTime_ += delta_;
  fixedAccumulator_ += delta_;
}

bool GameClock::takeFixedStep() {
  // A small tolerance keeps 1/50 s frames from drifting into an extra or a missing step.
  constexpr double kTolerance = 1e-6;
  if (fixedAccumulator_ + kTolerance < kFixedDelta) return false;
  fixedAccumulator_ -= kFixedDelta;
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  return true;
}

}  // namespace engine
