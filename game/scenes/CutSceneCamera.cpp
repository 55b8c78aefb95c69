/*
 * Turns the real time since onEnable into a fraction from 0 to 1, which place() converts to a
 * point by walking the path's segments.
 */
#include "game/scenes/CutSceneCamera.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace game {

void CutSceneCamera::onEnable() {
  startedAt_ = engine().clock().realTime();
  place(0);
}

void CutSceneCamera::lateStep() {
  const double elapsed = engine().clock().realTime() - startedAt_;
  place(duration > 0 ? static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)) : 1.0f);
}

void CutSceneCamera::place(float fraction) {
  if (path.empty()) return;
  float total = 0;
  for (size_t i = 1; i < path.size(); ++i)
    total += glm::length(path[i] - path[i - 1]);
  float along = fraction * total;
  engine::Vec3 at = path.back();
  for (size_t i = 1; i < path.size(); ++i) {
    const float piece = glm::length(path[i] - path[i - 1]);
    // With pieces of 4 and 6, fraction 0.7 means 7 along: 4 are used up, then 3 of 6 is halfway. A
    // repeated point has length 0 and is skipped, avoiding a division by zero.
    if (along <= piece && piece > 0) {
      at = path[i - 1] + (path[i] - path[i - 1]) * (along / piece);
      break;
    }
    along -= piece;
  }
  object().transform().setPosition(at);
  object().transform().lookAt(target);
}

}  // namespace game
