#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Pedal;
}

namespace game {

// Steers the driven bus from the HUD's two steering buttons while either is held; letting go
// centres the wheel once, so other drivers (keys, pads, the autopilot) keep their say otherwise.
class SteeringButtons : public engine::Component {
 public:
  engine::Handle<engine::Pedal> left;
  engine::Handle<engine::Pedal> right;

  void physicsStep() override;

 private:
  bool held_ = false;
};

}  // namespace game
