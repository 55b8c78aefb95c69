#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/HudActions.h"
#include "engine/core/Engine.h"
#include "engine/render/ActionState.h"
#include "engine/ui/Focus.h"

namespace app {

// Where the player's digital actions go beside the bus: the interface's focus (the panels of
// content/input/navigation.json) and the HUD's buttons (hud-actions.json). Which input drives
// which action is the player's bindings (engine::ControlBindings). A per-engine service,
// so the desktop's keys and a script's `key` / `pad` take the same way.
struct InputRoutes {
  explicit InputRoutes(engine::Engine& /*engine*/) {}

  HudActions hud;

  // Reads hud-actions.json and navigation.json under `contentDir`/input, sets the engine's UiFocus
  // panels and installs the routes; throws engine::ContentError naming the file, place and problem.
  static void install(engine::Engine& engine, const std::filesystem::path& contentDir);
};

// The panels keys and gamepads can work; throws engine::ContentError.
std::vector<engine::FocusPanel> loadFocusPanels(const std::filesystem::path& file);

// One frame's actions for the interface: on an open panel the arrows move the focus, accept
// presses the focused button and back the panel's back button; whatever the panel did not use
// goes to the HUD's buttons.
void applyInterfaceActions(engine::Engine& engine, const engine::ActionState& actions);

}  // namespace app
