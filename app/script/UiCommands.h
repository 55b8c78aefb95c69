#pragma once

#include <string>

#include "app/script/ScriptRunner.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class SceneObject;
}

namespace app {

// Pressing buttons and reading widgets: `press`, and the probes `text`, `interactable`, `fill`,
// `rect`.
void addUiCommands(ScriptRunner& runner);

// The widget's rectangle on screen (drawing pixels from the bottom-left); sets `error` when the
// object is missing or is not a widget.
engine::Rect screenRect(ScriptRunner::Context& ctx, const std::string& name, std::string& error);

// "Root/Child/Leaf": the path a script names the object by.
std::string objectPath(const engine::SceneObject& o);

}  // namespace app
