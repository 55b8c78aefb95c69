#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class WaypointMover;
}

namespace game {

class WheelSpinner;

// A scripted traffic car on a kinematic body: it waits while the player bus is in its trigger
// volume and, once hit by anything, falls to physics and never drives again.
class TrafficVehicle : public engine::Component {
 public:
  engine::Handle<engine::WaypointMover> mover;  // run-time: looked up when it starts
  std::vector<engine::Handle<WheelSpinner>> wheels;
  bool destroyed = false;

  void start() override;
  void triggerEnter(engine::SceneObject& other) override;
  void triggerExit(engine::SceneObject& other) override;
  void collisionEnter(const engine::Collision& collision) override;

 private:
  void drive(bool on);
};

}  // namespace game
