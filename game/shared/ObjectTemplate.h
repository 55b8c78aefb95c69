#pragma once

#include <functional>

namespace engine {
class SceneObject;
}

namespace game {

// A configured model (a passenger figure, a coin effect): called, it builds a new object under
// `parent` and returns it. Scene builders provide these; the game never copies live objects.
using ObjectTemplate = std::function<engine::SceneObject&(engine::SceneObject& parent)>;

}  // namespace game
