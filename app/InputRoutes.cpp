/*
 * Offers a frame's pressed actions to the open focus panel first, and to the HUD's buttons only if
 * the panel used none of them. InputRoutes::install prepares both sides: the panels go into the
 * engine's UiFocus service, the button lists into the InputRoutes service that
 * applyInterfaceActions looks up.
 */
#include "app/InputRoutes.h"

#include <memory>

#include "engine/content/ContentNode.h"

namespace app {
namespace {

std::vector<std::string> texts(const engine::ContentNode& node, std::string_view key) {
  std::vector<std::string> out;
  for (const auto& item : node.itemsOrEmpty(key))
    out.push_back(item.asText());
  return out;
}

// The focus actions of the bindings and where they move the focus.
constexpr std::pair<std::string_view, engine::FocusMove> kMoves[] = {
    {"uiUp", engine::FocusMove::Up},
    {"uiDown", engine::FocusMove::Down},
    {"uiLeft", engine::FocusMove::Left},
    {"uiRight", engine::FocusMove::Right},
};

}  // namespace

std::vector<engine::FocusPanel> loadFocusPanels(const std::filesystem::path& file) {
  const auto root = engine::ContentNode::load(file);
  std::vector<engine::FocusPanel> out;
  for (const auto& item : root.items("panels")) {
    engine::FocusPanel p{item.text("panel"), texts(item, "default"), texts(item, "back")};
    // A panel may go without back buttons, but not without a default one.
    if (p.defaults.empty()) item.field("default").fail("should name at least one button");
    item.finish();
    out.push_back(std::move(p));
  }
  root.finish();
  return out;
}

void InputRoutes::install(engine::Engine& engine, const std::filesystem::path& contentDir) {
  const auto input = contentDir / "input";
  auto routes = std::make_shared<InputRoutes>(engine);
  routes->hud = HudActions::load(input / "hud-actions.json");
  engine.service<engine::UiFocus>().setPanels(loadFocusPanels(input / "navigation.json"));
  // Provided last, so an error in either file throws before the engine gets these routes.
  engine.provide<InputRoutes>(routes);
}

void applyInterfaceActions(engine::Engine& engine, const engine::ActionState& actions) {
  auto& focus = engine.service<engine::UiFocus>();
  bool used = false;
  if (focus.openPanel() != nullptr) {
    // The move stands left of the ||, so it is made even when an earlier one was already used: up
    // and left in one frame move the focus twice.
    for (const auto& [action, direction] : kMoves)
      if (actions.wasPressed(action)) used = focus.move(direction) || used;
    if (actions.wasPressed("uiBack")) used = focus.back() || used;
    // Accept comes last and only if nothing else was used, so a frame that moves the focus does
    // not also press the button it lands on.
    if (!used && actions.wasPressed("uiAccept")) used = focus.accept();
  }
  // A key the panel used (Escape closing the pause panel) must not also press a HUD button.
  if (used) return;
  if (const auto* routes = engine.findService<InputRoutes>()) routes->hud.apply(engine, actions);
}

}  // namespace app
