#pragma once

namespace engine {
class SceneObject;
}

namespace game {

// What the presentation components reach for on the gameplay screen. The gameplay controller
// derives from it; the components find it among the scene's components.
class GameplayHooks {
 public:
  virtual ~GameplayHooks() = default;
  // The OK button of the level objective panel (null while there is none).
  virtual engine::SceneObject* objectiveOkButton() const = 0;
};

}  // namespace game
