/*
 * Keeps, for each action name, an ordered list of button paths read from a file, and clicks
 * through that list when the action is pressed. The order in the file is the priority.
 */
#include "app/HudActions.h"

#include "engine/content/ContentNode.h"
#include "engine/ui/Button.h"

namespace app {

HudActions HudActions::load(const std::filesystem::path& file) {
  const auto root = engine::ContentNode::load(file);
  if (!root.isObject()) root.fail("should be an object of action: [button, ...]");
  HudActions out;
  for (const std::string& action : root.keys()) {
    auto& list = out.buttons_[action];
    for (const auto& item : root.items(action))
      list.push_back(item.asText());
    if (list.empty()) root.field(action).fail("should name at least one button");
  }
  return out;
}

// The pointer leads into the map, so it is good only while this object lives; null means the
// action has no buttons.
const std::vector<std::string>* HudActions::buttonsOf(const std::string& action) const {
  auto it = buttons_.find(action);
  return it != buttons_.end() ? &it->second : nullptr;
}

void HudActions::apply(engine::Engine& engine, const engine::ActionState& actions) const {
  for (const std::string& action : actions.pressed) {
    const auto* list = buttonsOf(action);
    if (list == nullptr) continue;
    for (const std::string& path : *list) {
      engine::SceneObject* o = engine.find(path);  // active objects only
      auto* button = o != nullptr ? o->getComponent<engine::Button>() : nullptr;
      // A button that is absent or refuses the click leaves the turn to the next path. The break
      // matters: without it one key press could pause and at once resume.
      if (button != nullptr && button->click()) break;
    }
  }
}

}  // namespace app
