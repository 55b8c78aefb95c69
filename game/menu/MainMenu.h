#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Marks the main menu's scene: the live one is `instance`.
class MainMenu : public engine::Component {
 public:
  static engine::Handle<MainMenu> instance;
  void wake() override { instance = this; }
};

}  // namespace game
