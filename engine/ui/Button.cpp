/*
 * Checks the button's state afresh at each click, and calls the listeners only if it can be
 * pressed.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

bool Button::isInteractable() const {
  return interactable && activeAndEnabled() && OpacityGroup::allowsInteraction(object());
}

bool Button::click() {
  if (!isInteractable()) return false;
  onClick.invoke();
  return true;
}

}  // namespace engine
