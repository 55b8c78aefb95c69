#pragma once

#include <functional>

#include "game/bus/ArrowPathHooks.h"

namespace engine {
class SceneObject;
}

namespace game {

// Seams to the parts of the level run that other modules provide (the route line's,
// ArrowPathHooks, lives with the bus, which calls it too). Each is implemented by a
// component of the gameplay scene and found among the scene's components; when none is there the
// call is skipped.

// The rewarded offers made from the player's state during play.
class UserStateHooks {
 public:
  virtual ~UserStateHooks() = default;
  // The coin offer's button (null while there is none).
  virtual engine::SceneObject* coinAddBtn() const = 0;
  // Opens the offer dialogue; type 0 offers coins.
  virtual void OpenAdDialogue(int type) = 0;
  // Runs `then` once, when the offer open now ends (rewarded, cancelled, failed or left
  // unwatched), after the offer's own steps; nothing runs when no offer is open.
  virtual void afterOffer(std::function<void()> then) = 0;
};

}  // namespace game
