#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// A decorative bus shelter with two different seated figures under its children 0 and 1.
class BusStop : public engine::Component {
 public:
  int r1 = 0;
  int r2 = 0;
  engine::ObjectHandle tourist1;
  engine::ObjectHandle tourist2;

  void start() override;
};

}  // namespace game
