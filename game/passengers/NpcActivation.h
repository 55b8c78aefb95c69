#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace game {

// Keeps a group of pedestrians switched off unless they are near the bus: every
// `updateInterval` seconds a pass visits the children of `Npcs`, one per frame, and switches
// each on when its squared distance to the bus is at most `Range`, off otherwise.
class NpcActivation : public engine::Component {
 public:
  float Range = 0;  // compared with the squared distance
  engine::ObjectHandle Npcs;
  engine::ObjectHandle Player;  // the bus, taken whenever the component is enabled
  float updateInterval = 2;
  float t = 0;  // game time of the last pass

  void onEnable() override;
  void step() override;

 private:
  engine::Sequence pass();
};

}  // namespace game
