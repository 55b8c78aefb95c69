#include "engine/core/GameClock.h"

#include <algorithm>

namespace engine {

void GameClock::setTimeScale(float scale) {
  timeScale_ = scale > 0 ? std::min(scale, kMaxTimeScale) : 0;
}

void GameClock::beginFrame(float realSeconds) {
  ++frame_;
  realDelta_ = std::max(realSeconds, 0.0f);
  realTime_ += realDelta_;
  // Never owe more fixed steps than a frame runs: game time keeps pace with the physics.
  const double room = kMaxFixedSteps * double{kFixedDelta} - fixedAccumulator_;
  delta_ = static_cast<float>(
      std::min(double{std::min(realDelta_, kMaxDelta) * timeScale_}, std::max(room, 0.0)));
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
