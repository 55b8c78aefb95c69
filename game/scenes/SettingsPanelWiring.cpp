/*
 * Connects a prebuilt settings panel to the components that carry out its actions. The wiring
 * finds rows and buttons by path, adds the sound, controls and display panel components, hands
 * them their labels and subscribes click handlers. Handlers hold handles rather than references
 * and test them before use, so a click after the target is gone does nothing. A missing child
 * object stops the wiring with an exception, so the panel's layout and these paths must agree.
 */
#include "game/scenes/SettingsPanelWiring.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "game/presentation/SoundSettings.h"

namespace game {
namespace {

engine::SceneObject& part(engine::SceneObject& panel, const std::string& path) {
  engine::SceneObject* o = panel.findChild(path);
  if (o == nullptr) throw std::runtime_error("settings panel without '" + path + "'");
  return *o;
}

// The object must exist or part() throws, but a missing Text component is passed on as a null
// pointer in the handle, which callers can test.
engine::Handle<engine::Text> textAt(engine::SceneObject& panel, const std::string& path) {
  return engine::Handle<engine::Text>(part(panel, path).getComponent<engine::Text>());
}

// An object without a Button component is passed over silently, unlike a missing object.
void onClick(engine::SceneObject& button, std::function<void()> fn) {
  if (auto* b = button.getComponent<engine::Button>()) b->onClick.subscribe(std::move(fn));
}

// `open` shows `sub`, `back` hides it again.
void opens(engine::SceneObject& open, engine::SceneObject& sub, engine::SceneObject& back) {
  const engine::ObjectHandle h = sub;
  onClick(open, [h] {
    if (h) h->setActive(true);
  });
  onClick(back, [h] {
    if (h) h->setActive(false);
  });
}

// A stepper row's "DownButton" and "UpButton" call `change` with -1 and +1.
template <class Panel>
void stepper(engine::SceneObject& row, engine::Handle<Panel> h, void (Panel::*change)(int)) {
  // The direction is copied into each handler, so DownButton keeps -1 and UpButton keeps 1 after
  // the loop ends.
  for (const auto& [name, direction] : {std::pair{"DownButton", -1}, {"UpButton", 1}})
    onClick(part(row, name), [h, change, d = direction] {
      if (h) (h.get()->*change)(d);
    });
}

void wireControls(engine::SceneObject& settings, const ControlsConfig& config) {
  engine::SceneObject& sub = part(settings, "Controls");
  auto& panel = sub.addComponent<ControlsPanel>();
  panel.config = config;
  const engine::Handle<ControlsPanel> h(panel);
  // The index ties three things together: the action in the config, the row pushed here and the
  // number given to BeginRemap. Rows must be pushed once per action and in config order, or a
  // click's index would no longer match its row.
  for (size_t i = 0; i < config.remappable.size(); ++i) {
    engine::SceneObject& row = part(sub, "Rows/" + config.remappable[i].action);
    if (auto label = textAt(row, "Label")) label->text = config.remappable[i].label;
    panel.rows.push_back({textAt(row, "KeyButton/Label"), textAt(row, "PadButton/Label")});
    for (const auto& [name, device] : {std::pair{"KeyButton", engine::InputDevice::Keyboard},
                                       {"PadButton", engine::InputDevice::Gamepad}})
      onClick(part(row, name), [h, i, d = device] {
        if (h) h->BeginRemap(i, d);
      });
  }
  panel.keyboardSteerValue = textAt(sub, "KeyboardSteer/Value");
  panel.padSteerValue = textAt(sub, "PadSteer/Value");
  panel.message = textAt(sub, "Message");
  stepper(part(sub, "KeyboardSteer"), h, &ControlsPanel::ChangeKeyboardSteer);
  stepper(part(sub, "PadSteer"), h, &ControlsPanel::ChangePadSteer);
  onClick(part(sub, "ResetButton"), [h] {
    if (h) h->ResetToDefaults();
  });
  opens(part(settings, "ControlsButton"), sub, part(sub, "BackButton"));
}

void wireDisplay(engine::SceneObject& settings, const ControlsConfig& config) {
  engine::SceneObject& sub = part(settings, "Display");
  auto& panel = sub.addComponent<DisplayPanel>();
  panel.config = config;
  const engine::Handle<DisplayPanel> h(panel);
  panel.modeValue = textAt(sub, "Mode/ToggleButton/Label");
  panel.sizeValue = textAt(sub, "Size/Value");
  panel.vsyncValue = textAt(sub, "Vsync/ToggleButton/Label");
  onClick(part(sub, "Mode/ToggleButton"), [h] {
    if (h) h->ToggleFullscreen();
  });
  onClick(part(sub, "Vsync/ToggleButton"), [h] {
    if (h) h->ToggleVsync();
  });
  stepper(part(sub, "Size"), h, &DisplayPanel::ChangeSize);
  opens(part(settings, "DisplayButton"), sub, part(sub, "BackButton"));
}

}  // namespace

// Short names go in before refresh(), which would otherwise run with the old ones.
void nameGlyphs(engine::Engine& engine, const ControlsConfig& controls) {
  for (KeyGlyph* glyph : engine.findObjectsOfType<KeyGlyph>(true)) {
    glyph->shortNames = controls.shortNames;
    glyph->refresh();
  }
}

void wireSettingsPanel(engine::SceneObject& panel, engine::SceneObject& openButton,
                       engine::SceneObject& backButton, const ControlsConfig& controls) {
  auto& sound = panel.addComponent<SoundSettingsPanel>();
  const engine::Handle<SoundSettingsPanel> h(sound);
  // One index serves kVolumeSettings, kVolumeRowNames and the labels, so the three must keep the
  // same order and cover the same count. For i = 0 the paths are "Music/Value", "Music/DownButton"
  // and "Music/UpButton".
  for (size_t i = 0; i < kVolumeSettings.size(); ++i) {
    const std::string row = kVolumeRowNames[i];
    sound.labels[i] = part(panel, row + "/Value").getComponent<engine::Text>();
    const engine::AudioChannel channel = kVolumeSettings[i].channel;
    for (const auto& [name, direction] : {std::pair{"/DownButton", -1}, {"/UpButton", 1}})
      onClick(part(panel, row + name), [h, channel, step = direction] {
        if (h) h->Change(channel, step);
      });
  }
  wireControls(panel, controls);
  wireDisplay(panel, controls);
  const engine::ObjectHandle settings = panel;
  onClick(openButton, [settings] {
    if (settings) settings->setActive(true);
  });
  onClick(backButton, [settings] {
    if (settings) settings->setActive(false);
  });
}

}  // namespace game
