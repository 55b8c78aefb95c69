#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// A speed camera across the road (its box collider is the trigger): the player bus passing it
// faster than `limitKmh` is stopped and handed the fine panel (pay `challanAmount` or watch a
// video). It fines once per level run.
class SpeedCamera : public engine::Component {
 public:
  float limitKmh = 30;
  bool fined = false;  // run-time

  void triggerEnter(engine::SceneObject& other) override;
};

}  // namespace game
