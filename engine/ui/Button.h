#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A pressable element. Scripts, tests and the desktop's pointer all press it through click().
class Button : public Component {
 public:
  bool interactable = true;
  Event<> onClick;

  // Whether a click would do anything: the object is active, the component enabled, the button
  // interactable and no opacity group above it locked.
  bool isInteractable() const;
  // Runs the click listeners when the button is interactable; returns whether it was.
  bool click();
};

}  // namespace engine
