/*
 * A press remembers the button under the pointer, and a release clicks it only if the pointer is
 * over that same button again.
 */
#include "engine/render/PointerInput.h"

#include "engine/core/Engine.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Pointer.h"

namespace engine {

void PointerInput::move(Vec2 position) {
  engine_->service<Pointer>().position = position;
}

void PointerInput::press() {
  Pointer& pointer = engine_->service<Pointer>();
  pointer.primaryHeld = true;
  pressed_ = buttonAt(*engine_, pointer.position);
}

bool PointerInput::release() {
  Pointer& pointer = engine_->service<Pointer>();
  pointer.primaryHeld = false;
  Button* pressed = pressed_.get();
  // Forgotten on each release, so another release without a press clicks nothing.
  pressed_.reset();
  return pressed != nullptr && buttonAt(*engine_, pointer.position) == pressed && pressed->click();
}

}  // namespace engine
