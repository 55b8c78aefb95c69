#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A one-line text entry (the driver's name). Typing goes through type(); the desktop feeds it
// from the keyboard, scripts call it directly.
class InputField : public Component {
 public:
  bool interactable = true;
  size_t characterLimit = 0;  // characters, 0 for none
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the character limit) and tells the listeners when it changed.
  void setText(std::string_view text);
  // Appends typed characters when the field takes input; returns whether it did.
  bool type(std::string_view characters);
  // Removes the last character when the field takes input.
  bool backspace();
  // Ends editing: tells the end-of-edit listeners.
  void endEdit();

 private:
  bool takesInput() const;
  std::string text_;
};

}  // namespace engine
