#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

class BusController;
class LevelRun;

// A trigger volume inside the bus that counts passengers: the boarding one (at the end of the
// boarding path) seats them, the alighting one (isOut, at the end of the alighting path) lets
// them go and takes their fare.
class NPCDisable : public engine::Component {
 public:
  engine::Handle<BusController> temp;  // run-time: the bus's BusController
  bool isOut = false;
  int fare = 10;  // coins each alighting passenger pays

  void start() override;
  void triggerEnter(engine::SceneObject& other) override;

 private:
  void board(engine::SceneObject& passenger, BusController& bus, LevelRun& run);
  void alight(engine::SceneObject& passenger, BusController& bus, LevelRun& run);
};

}  // namespace game
