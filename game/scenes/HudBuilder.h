#pragma once

#include <map>
#include <string>

#include "engine/core/SceneObject.h"
#include "game/scenes/content/HudContent.h"

namespace engine {
class Engine;
}

namespace game {

// The widgets of a built screen by their stable paths ("HUD/Top/PauseButton").
class HudTree {
 public:
  // The object at `path`; throws std::out_of_range naming the path when there is none (the
  // content loader has already checked the paths the scene wires).
  engine::SceneObject& at(const std::string& path) const;
  template <class T>
  T& component(const std::string& path) const {
    engine::SceneObject& o = at(path);
    T* c = o.getComponent<T>();
    if (c == nullptr) throw std::out_of_range("the widget at '" + path + "' is of another kind");
    return *c;
  }
  void add(std::string path, engine::SceneObject& object) { byPath_[std::move(path)] = &object; }
  size_t size() const { return byPath_.size(); }

 private:
  std::map<std::string, engine::SceneObject*> byPath_;
};

// Builds every canvas of the layout as a root object with its widgets below. Sprites are taken
// from the engine's Resources by name (registered there when missing, for the desktop face to
// give pictures).
HudTree buildHud(engine::Engine& engine, const HudContent& hud);

}  // namespace game
