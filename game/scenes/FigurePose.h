#pragma once

#include "engine/core/Component.h"

namespace game {

// Folds a passenger figure to its seated height while its animation sits or is seated, and
// stands it up again otherwise: a figure on a seat then stays inside the bus.
class FigurePose : public engine::Component {
 public:
  float standingHeight = 1.8f;
  float seatedShare = 0.7f;  // of the standing height
  void lateStep() override;
};

}  // namespace game
