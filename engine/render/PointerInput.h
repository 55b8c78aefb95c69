#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"

namespace engine {

class Engine;

// The mouse as the game's pointer: keeps the engine's Pointer up to date and presses buttons. A
// click is a press and a release over the same button; sliding off before letting go cancels it.
class PointerInput {
 public:
  explicit PointerInput(Engine& engine) : engine_(&engine) {}

  // Screen pixels, origin bottom-left.
  void move(Vec2 position);
  void press();
  // Returns whether a button's click ran.
  bool release();

 private:
  Engine* engine_;
  Handle<Button> pressed_;
};

}  // namespace engine
