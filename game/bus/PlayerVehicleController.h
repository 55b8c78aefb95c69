#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// The player bus's trailer references, read by the trailer delivery.
class PlayerVehicleController : public engine::Component {
 public:
  engine::ObjectHandle attachPoint;  // the bus's towing point
  engine::ObjectHandle trailer;      // run-time: the trailer coupled now
  engine::ObjectHandle driver;
};

}  // namespace game
