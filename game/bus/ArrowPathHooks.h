#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// The route line drawn over the road; implemented on the gameplay controller's `arrow` object,
// found there by the leg set-up and by the trailer coupling (skipped when absent).
class ArrowPathHooks {
 public:
  virtual ~ArrowPathHooks() = default;
  virtual void SetDestination(engine::SceneObject* pos) = 0;
};

}  // namespace game
