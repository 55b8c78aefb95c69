#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// Seams to the parts of the level run that other modules provide. Each is implemented by a
// component of the gameplay scene and found among the scene's components; when none is there the
// call is skipped.

// The route line drawn over the road; implemented on the gameplay controller's `arrow` object.
class ArrowPathHooks {
 public:
  virtual ~ArrowPathHooks() = default;
  virtual void SetDestination(engine::SceneObject* pos) = 0;
};

// The rewarded offers made from the player's state during play.
class UserStateHooks {
 public:
  virtual ~UserStateHooks() = default;
  // The coin offer's button (null while there is none).
  virtual engine::SceneObject* coinAddBtn() const = 0;
  // Opens the offer dialogue; type 0 offers coins.
  virtual void OpenAdDialogue(int type) = 0;
};

}  // namespace game
