/*
 * Adds a turn scaled by frame time at each step, which keeps the speed independent of the frame
 * rate.
 */
#include "game/bus/WheelSpinner.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

void WheelSpinner::step() {
  // At 360 degrees per second, a 0.02 s frame turns 7.2 degrees, about 0.126 rad.
  const float turn = glm::radians(degreesPerSecond * engine().clock().deltaTime());
  transform().setLocalRotation(transform().localRotation() * glm::angleAxis(turn, engine::kRight));
}

}  // namespace game
