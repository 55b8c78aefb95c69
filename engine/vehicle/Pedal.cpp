/*
 * Moves a pedal's input towards 1 or 0 each frame by a rate per second.
 */
#include "engine/vehicle/Pedal.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace engine {

void Pedal::release() {
  pressed_ = false;
  input_ = 0;
}

void Pedal::step() {
  const float target = pressed_ ? 1.0f : 0.0f;
  const float rate = pressed_ ? riseRate : fallRate;
  // Infinity times a zero frame time would be NaN, so an infinite rate jumps straight to the
  // target.
  if (std::isinf(rate)) {
    input_ = target;
    return;
  }
  input_ = moveTowards(input_, target, rate * engine().clock().deltaTime());
}

}  // namespace engine
