#include "game/scenes/SettingsPanelWiring.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "game/presentation/SoundSettings.h"

namespace game {
namespace {

engine::SceneObject& part(engine::SceneObject& panel, const std::string& path) {
  engine::SceneObject* o = panel.findChild(path);
  if (o == nullptr) throw std::runtime_error("settings panel without '" + path + "'");
  return *o;
}

void onClick(engine::SceneObject& button, std::function<void()> fn) {
  if (auto* b = button.getComponent<engine::Button>()) b->onClick.subscribe(std::move(fn));
}

}  // namespace

void wireSettingsPanel(engine::SceneObject& panel, engine::SceneObject& openButton,
                       engine::SceneObject& backButton) {
  auto& sound = panel.addComponent<SoundSettingsPanel>();
  const engine::Handle<SoundSettingsPanel> h(sound);
  for (size_t i = 0; i < kVolumeSettings.size(); ++i) {
    const std::string row = kVolumeRowNames[i];
    sound.labels[i] = part(panel, row + "/Value").getComponent<engine::Text>();
    const engine::AudioChannel channel = kVolumeSettings[i].channel;
    for (const auto& [name, direction] : {std::pair{"/DownButton", -1}, {"/UpButton", 1}})
      onClick(part(panel, row + name), [h, channel, step = direction] {
        if (h) h->Change(channel, step);
      });
  }
  const engine::ObjectHandle settings = panel;
  onClick(openButton, [settings] {
    if (settings) settings->setActive(true);
  });
  onClick(backButton, [settings] {
    if (settings) settings->setActive(false);
  });
}

}  // namespace game
