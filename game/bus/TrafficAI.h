#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class WaypointMover;
}

namespace game {

// A scripted car that, hit by the player bus, stops for 3 s and then starts its route again
// from the beginning.
class TrafficAI : public engine::Component {
 public:
  engine::Handle<engine::WaypointMover> mover;  // run-time: looked up when it is enabled

  void onEnable() override;
  void collisionEnter(const engine::Collision& collision) override;
};

}  // namespace game
