#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace game {

// Whether a camera may pass through the collider: its object carries one of the tags.
std::function<bool(const engine::Collider&)> passesThroughTags(std::vector<std::string> tags);

// Points the chase camera of its object at the bus the gameplay controller chose (known only
// once the controller has woken) with that bus's camera settings, each time the rig is shown, and
// keeps it `clearance` metres out of geometry.
class BusCameraRig : public engine::Component {
 public:
  float clearance = 0;
  std::vector<std::string> passThroughTags;
  void onEnable() override;
};

// Holds its object at a place fixed to the driven bus, turned towards another (the bus effects).
class BusMount : public engine::Component {
 public:
  engine::Vec3 localPosition{0, 0, 0};
  engine::Vec3 localLookAt{0, 0, 1};
  void lateStep() override;
};

// The door camera at a stop: it looks from the side of the bus the stop is on, where the
// passengers wait and walk (`localPosition` and `localLookAt` are given for the right-hand side
// and mirrored for a stop on the left), and comes in short of anything between it and the doors.
class StopCamera : public engine::Component {
 public:
  engine::Vec3 localPosition{0, 0, 0};
  engine::Vec3 localLookAt{0, 0, 1};
  float clearance = 0;
  std::vector<std::string> passThroughTags;
  void onEnable() override;
  void lateStep() override;
  // +1 right of the bus, -1 left: where the stop just arrived at has its waiting places.
  float side() const { return side_; }

 private:
  void place();
  float side_ = 1;
};

}  // namespace game
