#pragma once

#include "engine/core/Component.h"

namespace game {

// A fence segment on a kinematic body: the first knock by the player bus or a trailer lets it
// fall, and it is removed 3 s later.
class fenceDrop : public engine::Component {
 public:
  bool once = false;  // run-time: knocked over

  void collisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
