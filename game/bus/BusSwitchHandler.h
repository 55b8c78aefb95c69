#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

// Marks the scene's bus-switch object; other components reach it through `instance`.
class BusSwitchHandler : public engine::Component {
 public:
  static engine::Handle<BusSwitchHandler> instance;

  void wake() override { instance = this; }
};

}  // namespace game
