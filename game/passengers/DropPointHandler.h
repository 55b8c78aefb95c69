#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"

namespace game {

// A drop or park zone: while the right object stays in its trigger volume the shared progress
// ring fills, each physics step and each of its colliders inside adding `dropAmplitude`. A towed
// trailer fills a drop zone, the player bus a park zone. When the ring is full the zone ends the
// level, or (where trailers are delivered for their reward) offers the detach button; either way
// it closes for good.
class DropPointHandler : public engine::Component {
 public:
  float dropAmplitude = 0;
  engine::Handle<engine::Visual> dropPlatform;
  engine::ObjectHandle arrow;  // the marker over the zone
  engine::ObjectHandle rb;     // the body last seen entering (recorded)
  bool isPark = false;

  void onEnable() override;
  void triggerEnter(engine::SceneObject& other) override;
  void triggerStay(engine::SceneObject& other) override;

 private:
  // Adds one step's fill; true when the ring is full.
  bool fill();
  void close();
};

}  // namespace game
