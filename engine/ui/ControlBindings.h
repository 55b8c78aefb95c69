#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class InputDevice { Keyboard, Gamepad };

// The player's bindings by the inputs' names as bindings.json writes them ("A", "Left",
// "dpleft"), so the interface can show and change them without knowing the device layer.
struct BindingNames {
  using Table = std::map<std::string, std::vector<std::string>, std::less<>>;
  Table keys, pad;
  float keyboardSteerSensitivity = 0;  // steer units per second while a steering key is held
  float padSteerSensitivity = 1;       // stick travel multiplier
  friend bool operator==(const BindingNames&, const BindingNames&) = default;
};

// What became of an input offered for an action.
enum class RemapResult { Bound, Taken, Reserved };

// The player's bindings while the game runs (a per-engine service): the settings panel remaps
// actions here, the glyphs read them, the desktop's input and a script's keys follow them. The
// app fills it from the files and gives it `save`, which writes the player's file.
class ControlBindings {
 public:
  explicit ControlBindings(Engine& /*engine*/) {}

  void setDefaults(BindingNames defaults) { defaults_ = std::move(defaults); }
  void setCurrent(BindingNames current);
  const BindingNames& current() const { return current_; }
  const BindingNames& defaults() const { return defaults_; }
  // Raised by every change, so a reader can tell it must read again.
  uint64_t version() const { return version_; }

  // Writes the current set; returns "" or the reason it could not.
  std::function<std::string(const BindingNames&)> save;
  const std::string& saveError() const { return saveError_; }

  // The actions a player may remap; an input bound to one of them is not given to another. The
  // `kept` actions are not remapped here, but their inputs are not given away either (F11).
  void setRemappable(std::vector<std::string> actions, std::vector<std::string> kept = {}) {
    remappable_ = std::move(actions);
    kept_ = std::move(kept);
  }
  const std::vector<std::string>& remappable() const { return remappable_; }
  // Inputs that cancel a capture and so can never be captured (Escape, the pad's start).
  void setCancelInputs(std::string key, std::string pad);

  // `action` alone takes `input` on `device` (its other inputs there go), then the set is saved.
  // Taken when another remappable action has it (`takenBy` names that action), Reserved when it
  // is a cancel input; neither changes anything.
  RemapResult remap(InputDevice device, std::string_view action, std::string_view input,
                    std::string* takenBy = nullptr);
  void resetToDefaults();
  void setKeyboardSteerSensitivity(float value);
  void setPadSteerSensitivity(float value);

  // Waiting for the next input of `device` to bind to `action` (the settings panel's prompt).
  struct Capture {
    std::string action;
    InputDevice device;
  };
  void beginCapture(std::string action, InputDevice device);
  void cancelCapture();
  const std::optional<Capture>& capture() const { return capture_; }
  // A pressed input: a capture of its device takes it (a cancel input ends the capture), and
  // the result is kept in lastOutcome(). True when a capture used the input, so it must drive
  // nothing else.
  bool offer(InputDevice device, std::string_view input);
  struct Outcome {
    std::string action, input, takenBy;
    std::optional<RemapResult> result;  // empty: cancelled
  };
  const std::optional<Outcome>& lastOutcome() const { return lastOutcome_; }
  // Forgets the outcome (a panel opening anew shows no old message).
  void clearOutcome() { lastOutcome_.reset(); }

  // The device the player used last; glyphs show its inputs.
  InputDevice lastDevice() const { return lastDevice_; }
  void used(InputDevice device);

  // The first input bound to `action` on `device`, "" when it has none.
  std::string glyph(std::string_view action, InputDevice device) const;
  // The actions `input` drives on `device` (names compared in any case).
  std::vector<std::string> actionsOf(InputDevice device, std::string_view input) const;

 private:
  BindingNames::Table& table(InputDevice device);
  const BindingNames::Table& table(InputDevice device) const;
  void changed();

  BindingNames defaults_, current_;
  std::vector<std::string> remappable_, kept_;
  std::string cancelKey_, cancelPad_;
  std::optional<Capture> capture_;
  std::optional<Outcome> lastOutcome_;
  InputDevice lastDevice_ = InputDevice::Keyboard;
  std::string saveError_;
  uint64_t version_ = 0;
};

// Input names compared as bindings.json and SDL compare them: in any case.
bool sameInputName(std::string_view a, std::string_view b);

}  // namespace engine
