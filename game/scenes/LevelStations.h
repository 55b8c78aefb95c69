#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// On a low-fuel level, makes the level's own fuel stop the scene's fuel station before the
// level controller (created after it on the same object) hands that station to the refuel leg.
class LevelStations : public engine::Component {
 public:
  engine::ObjectHandle fuelStop;
  void wake() override;
};

}  // namespace game
