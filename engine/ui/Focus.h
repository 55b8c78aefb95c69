#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Button;
class Engine;
class SceneObject;

// A panel that keys and gamepads can work: while its object is active, arrows move a focus
// between its buttons, accept presses the focused one and back presses its back button.
struct FocusPanel {
  std::string panel;                  // the panel's object path
  std::vector<std::string> defaults;  // focused first: the first of these that can be pressed
  std::vector<std::string> backs;     // pressed by back: the first that can be pressed
};

enum class FocusMove { Up, Down, Left, Right };

// The keyboard and gamepad focus of the interface (a per-engine service). The open panel is the
// first listed panel whose object is active; when it changes, its focused button can no longer be
// pressed, or another of its defaults becomes the first that can be pressed, the focus goes to
// that default.
class UiFocus {
 public:
  explicit UiFocus(Engine& engine) : engine_(&engine) {}

  void setPanels(std::vector<FocusPanel> panels) { panels_ = std::move(panels); }
  const std::vector<FocusPanel>& panels() const { return panels_; }

  // The open panel, or null when none is.
  const FocusPanel* openPanel() const;
  // The focused button of the open panel (null when no panel is open or it has no button).
  Button* focused();
  // Moves the focus to the nearest pressable button in that direction; false when none lies there.
  bool move(FocusMove direction);
  // Presses the focused button; false when nothing was pressed.
  bool accept();
  // Presses the open panel's back button; false when it has none that can be pressed.
  bool back();

 private:
  std::vector<Button*> buttonsOf(const FocusPanel& panel) const;
  Button* firstPressable(const std::vector<std::string>& paths) const;

  Engine* engine_;
  std::vector<FocusPanel> panels_;
  Handle<SceneObject> panelObject_;
  Handle<Button> focused_;
  Handle<Button> lastDefault_;
};

}  // namespace engine
