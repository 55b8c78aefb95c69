#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Sequence.h"

namespace game {

// A cargo trailer's state: where it waits and where it must go, what it pays. While its
// coupling point is coupled it reports itself to the bus manager every frame; once delivered it
// returns to its park spot `resetDelay` seconds later.
class TrailerStatusHandler : public engine::Component {
 public:
  engine::ObjectHandle attachPoint;  // its coupling point; hidden while delivered
  std::string companyName;
  engine::Vec3 startPos{0, 0, 0};
  engine::Quat startRot{1, 0, 0, 0};
  engine::ObjectHandle destinationPosition;  // shown while towed
  int rewardCoins = 0;
  int health = 0;
  bool isGettingDelivered = false;
  bool gotDelivered = false;
  engine::ObjectHandle parkSpot;  // hidden once coupled
  float resetDelay = 15;          // seconds from the detach to the return
  bool rewardPaid = false;        // run-time: its one delivery has been paid

  void ResetTrailerPos();

  void start() override;
  void step() override;

 private:
  engine::Sequence ResetPosition();
};

}  // namespace game
