#pragma once

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/TimeKind.h"

namespace engine {

// The clock an animation component runs on: game time by default (it stands still at time scale
// 0), real time when asked. Reading the clock rather than adding up frame steps means something
// started in the middle of a frame is not credited with that frame's time.
inline double animationNow(const Component& c, TimeKind kind) {
  const GameClock& clock = c.engine().clock();
  return kind == TimeKind::Game ? clock.gameTime() : clock.realTime();
}

}  // namespace engine
