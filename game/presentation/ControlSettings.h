#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DisplayRequest.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ControlBindings.h"
#include "engine/ui/Text.h"

namespace game {

// An action as the player reads it: its bindings name and its label ("steerLeft", "Left").
struct ActionLabel {
  std::string action, label;
};

// A setting stepped by - and + buttons.
struct SteppedSetting {
  float min = 0, max = 0, step = 0;
};

// What the controls and display panels show and allow (content/input/controls.json).
struct ControlsConfig {
  std::vector<ActionLabel> remappable;   // the rows of the controls panel, in order
  std::vector<ActionLabel> drivingKeys;  // the keys the pause panel and the first-play hint list
  std::vector<ActionLabel> kept;         // not remapped, but their inputs are not given away (F11)
  std::string cancelKey, cancelPad;      // end a capture; never bound by it
  SteppedSetting keyboardSteer, padSteer;
  float hintSeconds = 0;  // how long the first-play hint stays, in real seconds
  // Texts; "{input}" and "{action}" stand for the names.
  std::string pressKey, pressPad, taken, reserved, cancelled, saveFailed, unbound, separator;
  std::string waiting;  // what the button waiting for an input shows
  std::string fullscreen, windowed, vsyncOn, vsyncOff;
  std::vector<std::pair<int, int>> resolutions;
  // What a glyph shows for an input's name where the name is long ("leftshoulder" -> "LB").
  std::map<std::string, std::string, std::less<>> shortNames;
};

// The text a glyph shows for an input: its short name, else the name; `unbound` when empty.
std::string glyphText(const ControlsConfig& config, const std::string& input);

// "{input}" and "{action}" of `text` replaced.
std::string fillIn(std::string text, const std::string& input, const std::string& action);

// The controls panel: a key and a pad button per remappable action that waits for the next input
// to bind (a key another action has is refused with a message naming it), the steering
// sensitivities, and a reset to the defaults. Everything goes through engine::ControlBindings,
// which saves the player's file.
class ControlsPanel : public engine::Component {
 public:
  ControlsConfig config;
  struct Row {
    engine::Handle<engine::Text> key, pad;
  };
  std::vector<Row> rows;  // config.remappable order
  engine::Handle<engine::Text> message, keyboardSteerValue, padSteerValue;

  void onEnable() override;
  void onDisable() override;
  void step() override;

  void BeginRemap(size_t row, engine::InputDevice device);
  void ResetToDefaults();
  void ChangeKeyboardSteer(int direction);
  void ChangePadSteer(int direction);
  void refresh();

 private:
  engine::ControlBindings& controls();
  uint64_t seen_ = ~uint64_t{0};
};

// The window the player asked for, kept in the settings store ("Fullscreen", "ScreenWidth",
// "ScreenHeight", "Vsync"; by default a 1280x720 window with vsync, as the game always opened).
engine::DisplayMode storedDisplayMode(engine::Engine& engine);
// Stores the mode and hands it to the engine's DisplayRequest (the desktop applies it at once).
void storeDisplayMode(engine::Engine& engine, const engine::DisplayMode& mode);
// The stored mode into the DisplayRequest (at start-up).
void applyStoredDisplayMode(engine::Engine& engine);

// The display panel: fullscreen or windowed, the window size from the content's list, vsync.
class DisplayPanel : public engine::Component {
 public:
  ControlsConfig config;
  engine::Handle<engine::Text> modeValue, sizeValue, vsyncValue;

  void onEnable() override { refresh(); }
  void ToggleFullscreen();
  void ChangeSize(int direction);
  void ToggleVsync();
  void refresh();
};

// A text that shows something of the player's bindings, written again whenever they (or the
// device used last) change.
class BindingsText : public engine::Component {
 public:
  engine::Handle<engine::Text> text;

  void onEnable() override { refresh(); }
  void step() override;
  void refresh();

 protected:
  virtual std::string shown(const engine::ControlBindings& bindings) const = 0;

 private:
  uint64_t seen_ = ~uint64_t{0};
};

// A text listing the driving keys of the device the player used last ("Accelerate W   Brake S
// ...").
class DrivingKeysText : public BindingsText {
 public:
  ControlsConfig config;

 protected:
  std::string shown(const engine::ControlBindings& bindings) const override;
};

// A button's key glyph: the first input of `action` on the device the player used last.
class KeyGlyph : public BindingsText {
 public:
  std::string action;
  std::map<std::string, std::string, std::less<>> shortNames;  // as ControlsConfig's

 protected:
  std::string shown(const engine::ControlBindings& bindings) const override;
};

// Store key: 1 once the driving keys were shown on a first play.
inline constexpr const char* kDrivingKeysShownKey = "DrivingKeysShown";

// Shows the driving keys hint on the first level played, then never again: it hides
// after `seconds` of real time.
class FirstPlayHint : public engine::Component {
 public:
  engine::ObjectHandle hint;
  float seconds = 0;
  void start() override;
};

}  // namespace game
