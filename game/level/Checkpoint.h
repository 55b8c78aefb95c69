#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// A marker across the road: the player bus passing it flashes the confirmation on the HUD for
// `delay` seconds of game time; the marker stops reacting at once and vanishes with the
// confirmation.
class Checkpoint : public engine::Component {
 public:
  engine::ObjectHandle checkPointPopup;
  float delay = 0;  // seconds

  void triggerEnter(engine::SceneObject& other) override;
};

}  // namespace game
