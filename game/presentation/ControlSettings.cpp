/*
 * Connects the settings panels and binding texts to two shared stores: ControlBindings for inputs
 * and sensitivities, the settings store for the window. The controls panel sends presses to
 * ControlBindings and redraws from it; it and the binding texts also poll its version, so changes
 * made elsewhere show up. The display panel keeps no mode of its own: a press reads the stored
 * mode, changes one setting, then writes it back and hands it to DisplayRequest. FirstPlayHint
 * stands apart, with a stored flag of its own.
 */
#include "game/presentation/ControlSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/SettingsStore.h"

namespace game {
namespace {

// These names are the saved format: under a changed name the player's stored value is no longer
// found and the default applies.
constexpr const char* kFullscreenKey = "Fullscreen";
constexpr const char* kScreenWidthKey = "ScreenWidth";
constexpr const char* kScreenHeightKey = "ScreenHeight";
constexpr const char* kVsyncKey = "Vsync";

// The search resumes after the inserted text, so a replacement that contains the mark is not
// expanded again. The mark must not be empty, or the loop would not end.
std::string replaced(std::string text, const std::string& mark, const std::string& by) {
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
    text.replace(at, mark.size(), by);
  return text;
}

// The first list that knows the action wins, in the order below; an action in none of them shows
// its raw name.
std::string labelOf(const ControlsConfig& config, const std::string& action) {
  for (const auto* list : {&config.remappable, &config.drivingKeys, &config.kept})
    for (const ActionLabel& a : *list)
      if (a.action == action) return a.label;
  return action;
}

// One decimal is all a sensitivity shows ("2.5").
std::string oneDecimal(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

// Clamping needs min <= max. Rounding comes last, so a step below half a tenth is lost: 2.0 plus
// 0.04 gives 2.0 again.
float stepped(const SteppedSetting& s, float value, int direction) {
  const float next = value + static_cast<float>(direction) * s.step;
  // Tenths, so repeated steps land on 2.5 and not on 2.4999998.
  return std::round(std::clamp(next, s.min, s.max) * 10.0f) / 10.0f;
}

}  // namespace

std::string glyphText(const ControlsConfig& config, const std::string& input) {
  if (input.empty()) return config.unbound;
  const auto it = config.shortNames.find(input);
  return it == config.shortNames.end() ? input : it->second;
}

// The input is filled in first, so an "{action}" inside the input's own text is replaced too.
std::string fillIn(std::string text, const std::string& input, const std::string& action) {
  return replaced(replaced(std::move(text), "{input}", input), "{action}", action);
}

engine::ControlBindings& ControlsPanel::controls() {
  return engine().service<engine::ControlBindings>();
}

// The config must be filled in before the panel is enabled, since the action lists and cancel
// inputs are handed over here. The old outcome is cleared before the redraw so that a message from
// an earlier visit does not reappear.
void ControlsPanel::onEnable() {
  auto& c = controls();
  std::vector<std::string> actions;
  for (const ActionLabel& a : config.remappable)
    actions.push_back(a.action);
  std::vector<std::string> kept;
  for (const ActionLabel& a : config.kept)
    kept.push_back(a.action);
  c.setRemappable(std::move(actions), std::move(kept));
  c.setCancelInputs(config.cancelKey, config.cancelPad);
  c.clearOutcome();
  refresh();
}

// A wait left open goes with the panel, and so does its message.
void ControlsPanel::onDisable() {
  controls().cancelCapture();
  controls().clearOutcome();
}

// A capture ends inside ControlBindings with no call back to the panel, so the version last drawn
// is compared each step and the labels are rewritten only on a difference.
void ControlsPanel::step() {
  if (controls().version() != seen_) refresh();
}

// Only opens the wait; what came of it is read from lastOutcome in refresh. A row beyond the
// configured actions is ignored.
void ControlsPanel::BeginRemap(size_t row, engine::InputDevice device) {
  if (row >= config.remappable.size()) return;
  controls().beginCapture(config.remappable[row].action, device);
  refresh();
}

void ControlsPanel::ResetToDefaults() {
  auto& c = controls();
  // An open wait is ended first so it cannot bind an input on top of the restored defaults. The
  // outcome is cleared after it, as a cancelled capture has a message of its own.
  c.cancelCapture();
  c.clearOutcome();
  c.resetToDefaults();
  refresh();
}

void ControlsPanel::ChangeKeyboardSteer(int direction) {
  auto& c = controls();
  c.setKeyboardSteerSensitivity(
      stepped(config.keyboardSteer, c.current().keyboardSteerSensitivity, direction));
  refresh();
}

void ControlsPanel::ChangePadSteer(int direction) {
  auto& c = controls();
  c.setPadSteerSensitivity(stepped(config.padSteer, c.current().padSteerSensitivity, direction));
  refresh();
}

void ControlsPanel::refresh() {
  auto& c = controls();
  seen_ = c.version();
  const auto& capture = c.capture();
  // Stops at the shorter of the two lists, so surplus rows or actions are left alone.
  for (size_t i = 0; i < rows.size() && i < config.remappable.size(); ++i) {
    const std::string& action = config.remappable[i].action;
    for (const auto device : {engine::InputDevice::Keyboard, engine::InputDevice::Gamepad}) {
      const auto& label = device == engine::InputDevice::Keyboard ? rows[i].key : rows[i].pad;
      if (!label) continue;
      const bool waiting = capture && capture->action == action && capture->device == device;
      label->text = waiting ? config.waiting : glyphText(config, c.glyph(action, device));
    }
  }
  if (keyboardSteerValue)
    keyboardSteerValue->text = oneDecimal(c.current().keyboardSteerSensitivity);
  if (padSteerValue) padSteerValue->text = oneDecimal(c.current().padSteerSensitivity);
  if (!message) return;
  // An open capture takes precedence over the last outcome, so its prompt replaces an older
  // message.
  if (capture) {
    message->text = fillIn(
        capture->device == engine::InputDevice::Keyboard ? config.pressKey : config.pressPad,
        capture->device == engine::InputDevice::Keyboard ? config.cancelKey : config.cancelPad,
        labelOf(config, capture->action));
  } else if (const auto& o = c.lastOutcome()) {
    // An outcome with no result is a cancelled capture. For a taken input the label is that of the
    // action holding it, not the one being remapped. A successful bind shows text only if saving
    // failed.
    const std::string action = labelOf(config, o->action);
    if (!o->result)
      message->text = fillIn(config.cancelled, "", action);
    else if (*o->result == engine::RemapResult::Taken)
      message->text = fillIn(config.taken, o->input, labelOf(config, o->takenBy));
    else if (*o->result == engine::RemapResult::Reserved)
      message->text = fillIn(config.reserved, o->input, action);
    else if (!c.saveError().empty())
      message->text = fillIn(config.saveFailed, c.saveError(), action);
    else
      message->text.clear();
  } else {
    message->text.clear();
  }
}

engine::DisplayMode storedDisplayMode(engine::Engine& engine) {
  auto& s = engine::settings(engine);
  const engine::DisplayMode fallback;
  engine::DisplayMode m;
  // Only a stored 1 counts as on; a missing key takes the default.
  m.fullscreen = s.getInt(kFullscreenKey, fallback.fullscreen ? 1 : 0) == 1;
  m.width = s.getInt(kScreenWidthKey, fallback.width);
  m.height = s.getInt(kScreenHeightKey, fallback.height);
  m.vsync = s.getInt(kVsyncKey, fallback.vsync ? 1 : 0) == 1;
  // A size no window can have is the default window.
  if (m.width < 1 || m.height < 1 || m.width > 16384 || m.height > 16384) {
    // Both sides are replaced together, so a stored 0x900 does not become a mix of default width
    // and stored height. Fullscreen and vsync keep their stored values.
    m.width = fallback.width;
    m.height = fallback.height;
  }
  return m;
}

// Sizes are written as given; the range check happens on reading, in storedDisplayMode.
void storeDisplayMode(engine::Engine& engine, const engine::DisplayMode& mode) {
  auto& s = engine::settings(engine);
  s.setInt(kFullscreenKey, mode.fullscreen ? 1 : 0);
  s.setInt(kScreenWidthKey, mode.width);
  s.setInt(kScreenHeightKey, mode.height);
  s.setInt(kVsyncKey, mode.vsync ? 1 : 0);
  engine.service<engine::DisplayRequest>().set(mode);
}

void applyStoredDisplayMode(engine::Engine& engine) {
  engine.service<engine::DisplayRequest>().set(storedDisplayMode(engine));
}

void DisplayPanel::ToggleFullscreen() {
  auto m = storedDisplayMode(engine());
  m.fullscreen = !m.fullscreen;
  storeDisplayMode(engine(), m);
  refresh();
}

void DisplayPanel::ChangeSize(int direction) {
  // The fallback to the first entry below needs at least one size.
  if (config.resolutions.empty()) return;
  auto m = storedDisplayMode(engine());
  const auto& list = config.resolutions;
  const auto at = std::find(list.begin(), list.end(), std::pair{m.width, m.height});
  // A size off the list steps to the list's first.
  const auto n = static_cast<long>(list.size());
  // Adding n before the modulo wraps a step back from the first entry to the last: with 3 sizes,
  // (0 - 1 + 3) % 3 is 2. A direction below -n would still give a negative index.
  const long i = at == list.end() ? 0 : ((at - list.begin()) + direction + n) % n;
  std::tie(m.width, m.height) = list[static_cast<size_t>(i)];
  storeDisplayMode(engine(), m);
  refresh();
}

void DisplayPanel::ToggleVsync() {
  auto m = storedDisplayMode(engine());
  m.vsync = !m.vsync;
  storeDisplayMode(engine(), m);
  refresh();
}

void DisplayPanel::refresh() {
  const auto m = storedDisplayMode(engine());
  if (modeValue) modeValue->text = m.fullscreen ? config.fullscreen : config.windowed;
  if (sizeValue) sizeValue->text = std::to_string(m.width) + "x" + std::to_string(m.height);
  if (vsyncValue) vsyncValue->text = m.vsync ? config.vsyncOn : config.vsyncOff;
}

void BindingsText::step() {
  if (engine().service<engine::ControlBindings>().version() != seen_) refresh();
}

void BindingsText::refresh() {
  const auto& c = engine().service<engine::ControlBindings>();
  // Noted before the text check, so a component with no text does not refresh on every step.
  seen_ = c.version();
  if (text) text->text = shown(c);
}

std::string DrivingKeysText::shown(const engine::ControlBindings& c) const {
  std::string out;
  for (const ActionLabel& a : config.drivingKeys) {
    if (!out.empty()) out += config.separator;
    // Going through glyphText gives an action without an input the configured unbound text.
    out += a.label + " " + glyphText(config, c.glyph(a.action, c.lastDevice()));
  }
  return out;
}

// Uses its own short names and, unlike glyphText, has no substitute text for an action without an
// input.
std::string KeyGlyph::shown(const engine::ControlBindings& c) const {
  const std::string input = c.glyph(action, c.lastDevice());
  const auto it = shortNames.find(input);
  return it == shortNames.end() ? input : it->second;
}

void FirstPlayHint::start() {
  auto& s = engine::settings(engine());
  // Without a hint object the flag stays unset, so the hint can still appear in a later level that
  // has one.
  if (!hint || s.getInt(kDrivingKeysShownKey, 0) == 1) return;
  s.setInt(kDrivingKeysShownKey, 1);
  hint->setActive(true);
  // Real time lets the hint go even while game time stands still. The handle is copied and checked
  // because the hint may be gone by then.
  callLater(
      "hide", seconds,
      [h = hint] {
        if (h) h->setActive(false);
      },
      engine::TimeKind::Real);
}

}  // namespace game
