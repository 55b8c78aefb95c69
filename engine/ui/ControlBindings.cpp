/*
 * Holds the current bindings and changes them for the settings panel, either directly or through a
 * capture that waits for the next input. Edits to the bindings end in changed(), which raises the
 * version and saves, while setCurrent() raises the version without saving. An input arrives
 * through offer(), which notes the device, then lets a waiting capture cancel or pass the input to
 * remap(). Capture and device changes raise the version too, so a reader polling it also sees
 * those.
 */
#include "engine/ui/ControlBindings.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool sameInputName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower needs a value in unsigned char range; a plain char may be negative.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

void ControlBindings::setCurrent(BindingNames current) {
  current_ = std::move(current);
  ++version_;
}

void ControlBindings::setCancelInputs(std::string key, std::string pad) {
  cancelKey_ = std::move(key);
  cancelPad_ = std::move(pad);
}

BindingNames::Table& ControlBindings::table(InputDevice device) {
  return device == InputDevice::Keyboard ? current_.keys : current_.pad;
}

const BindingNames::Table& ControlBindings::table(InputDevice device) const {
  return device == InputDevice::Keyboard ? current_.keys : current_.pad;
}

void ControlBindings::changed() {
  ++version_;
  // A failed save leaves the new bindings in force in memory and only records the reason. Without
  // a save function the error is cleared.
  saveError_ = save ? save(current_) : "";
}

RemapResult ControlBindings::remap(InputDevice device, std::string_view action,
                                   std::string_view input, std::string* takenBy) {
  const std::string& cancel = device == InputDevice::Keyboard ? cancelKey_ : cancelPad_;
  // An empty cancel name reserves nothing.
  if (!cancel.empty() && sameInputName(cancel, input)) return RemapResult::Reserved;
  auto& t = table(device);
  std::vector<std::string> others = remappable_;
  others.insert(others.end(), kept_.begin(), kept_.end());
  for (const std::string& other : others) {
    // The action's own inputs are no conflict, so one of its several inputs can be made its only
    // one.
    if (other == action) continue;
    const auto it = t.find(other);
    if (it == t.end()) continue;
    const bool has = std::any_of(it->second.begin(), it->second.end(),
                                 [&](const std::string& n) { return sameInputName(n, input); });
    if (!has) continue;
    if (takenBy != nullptr) *takenBy = other;
    return RemapResult::Taken;
  }
  auto& list = t[std::string(action)];
  // If the input is already the sole binding, nothing is saved and the version stays. This
  // comparison is exact, so going from "a" to "A" does count as a change.
  if (list != std::vector<std::string>{std::string(input)}) {
    list = {std::string(input)};
    changed();
  }
  return RemapResult::Bound;
}

void ControlBindings::resetToDefaults() {
  current_ = defaults_;
  changed();
}

void ControlBindings::setKeyboardSteerSensitivity(float value) {
  current_.keyboardSteerSensitivity = value;
  changed();
}

void ControlBindings::setPadSteerSensitivity(float value) {
  current_.padSteerSensitivity = value;
  changed();
}

void ControlBindings::beginCapture(std::string action, InputDevice device) {
  capture_ = Capture{std::move(action), device};
  lastOutcome_.reset();
  ++version_;
}

void ControlBindings::cancelCapture() {
  // With no capture waiting, the last outcome is left as it was.
  if (!capture_) return;
  lastOutcome_ = Outcome{capture_->action, "", "", std::nullopt};
  capture_.reset();
  ++version_;
}

bool ControlBindings::offer(InputDevice device, std::string_view input) {
  // The device is noted even when no capture wants the input, so glyphs follow ordinary play.
  used(device);
  if (!capture_ || capture_->device != device) return false;
  const std::string& cancel = device == InputDevice::Keyboard ? cancelKey_ : cancelPad_;
  if (sameInputName(cancel, input)) {
    cancelCapture();
    return true;
  }
  // The action is copied out before the reset destroys the capture. The capture ends whatever
  // remap() answers, so a taken input needs a new beginCapture() to try again.
  Outcome outcome{capture_->action, std::string(input), "", std::nullopt};
  capture_.reset();
  outcome.result = remap(device, outcome.action, input, &outcome.takenBy);
  lastOutcome_ = std::move(outcome);
  // A refused remap() does not raise the version, so this is what shows readers its outcome; a new
  // binding raises it twice.
  ++version_;
  return true;
}

void ControlBindings::used(InputDevice device) {
  // Repeated input from one device must not make readers refresh each time.
  if (device == lastDevice_) return;
  lastDevice_ = device;
  ++version_;
}

std::string ControlBindings::glyph(std::string_view action, InputDevice device) const {
  const auto& t = table(device);
  // The table's transparent comparison lets a string_view be looked up without building a string.
  const auto it = t.find(action);
  return it == t.end() || it->second.empty() ? "" : it->second.front();
}

std::vector<std::string> ControlBindings::actionsOf(InputDevice device,
                                                    std::string_view input) const {
  std::vector<std::string> out;
  for (const auto& [action, inputs] : table(device))
    if (std::any_of(inputs.begin(), inputs.end(),
                    [&](const std::string& n) { return sameInputName(n, input); }))
      out.push_back(action);
  return out;
}

}  // namespace engine
