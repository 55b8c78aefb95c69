/*
 * Edits an entry field's text. Typing and backspace both go through setText, which applies the
 * character limit and tells listeners only of a real change.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Utf8.h"

namespace engine {

void InputField::setText(std::string_view text) {
  if (characterLimit > 0) text = utf8::prefix(text, characterLimit);
  if (text == text_) return;
  // The view may point into text_ itself, as from backspace, so a separate string is built before
  // the assignment.
  text_ = std::string(text);
  onValueChanged.invoke(text_);
}

bool InputField::takesInput() const {
  return interactable && activeAndEnabled() && OpacityGroup::allowsInteraction(object());
}

bool InputField::type(std::string_view characters) {
  if (!takesInput()) return false;
  setText(text_ + std::string(characters));
  return true;
}

bool InputField::backspace() {
  if (!takesInput() || text_.empty()) return false;
  setText(utf8::prefix(text_, utf8::length(text_) - 1));
  return true;
}

void InputField::endEdit() {
  onEndEdit.invoke(text_);
}

}  // namespace engine
