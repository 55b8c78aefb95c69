#pragma once

#include "engine/core/Component.h"

namespace game {

// A marking painted on the ground (a stop's bay): each time it is shown it settles `lift`
// metres above the paved surface under it (a NavSurface's collider), tilted along that surface over
// its `length` and `width`, so on a sloping road no end sinks in and none shares the road's plane.
class GroundMarking : public engine::Component {
 public:
  float length = 1;
  float width = 1;
  float lift = 0.03f;
  void onEnable() override;
};

}  // namespace game
