#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// A pressable element. Scripts, tests and the desktop's pointer all press it through click().
class Button : public Component {
 public:
  // The tints its picture takes in each state, multiplied into the picture's colour: the pointer
  // over it, held down on it, and the button not interactable.
  struct Looks {
    Color normal{0.92f, 0.92f, 0.92f, 1};
    Color hovered{1, 1, 1, 1};
    Color pressed{0.7f, 0.7f, 0.7f, 1};
    Color disabled{0.55f, 0.55f, 0.55f, 0.75f};
  };

  bool interactable = true;
  Looks looks;
  Event<> onClick;

  // Whether a click would do anything: the object is active, the component enabled, the button
  // interactable and no opacity group above it locked.
  bool isInteractable() const;
  // Runs the click listeners when the button is interactable; returns whether it was.
  bool click();
};

}  // namespace engine
