#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Points the chase camera of its object at the bus the gameplay controller chose (known only
// once the controller has woken) with that bus's camera settings.
class BusCameraRig : public engine::Component {
 public:
  void start() override;
};

// Holds its object at a place fixed to the driven bus, turned towards another (the door camera,
// the bus effects).
class BusMount : public engine::Component {
 public:
  engine::Vec3 localPosition{0, 0, 0};
  engine::Vec3 localLookAt{0, 0, 1};
  void lateStep() override;
};

}  // namespace game
