#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace game {

// The trigger at a station yard's entrance: passing it re-arms the bay (the parent of
// `pointIndicator`) and switches the station camera on while the bus is in the yard.
class StationDoorHandler : public engine::Component {
 public:
  engine::ObjectHandle pointIndicator;  // the bay's marker; its parent is the bay
  engine::ObjectHandle cam;             // the station camera

  void triggerEnter(engine::SceneObject& other) override;
  void triggerExit(engine::SceneObject& other) override;

 private:
  void armBay(bool activateBay) const;
};

}  // namespace game
