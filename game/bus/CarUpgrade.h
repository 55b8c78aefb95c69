#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class VehicleController;
}

namespace game {

// One step of one stat: what it adds and what it costs.
struct Upgrade {
  int increaseAmount = 0;
  int coinsRequired = 0;
};

// One stat of one bus: its value (configured: the starting value), bounds, the steps bought and
// the steps on offer.
struct Tier {
  float value = 0;
  int minVal = 0;
  int maxVal = 0;
  int tier = 0;
  std::vector<Upgrade> upgradeAmount = std::vector<Upgrade>(3);
};

// The upgradable stats of a bus. On a level's bus (isPlayable) the stored stats go onto its
// vehicle controller each time the bus is placed; on a garage bus they feed the stat bars.
class CarUpgrade : public engine::Component {
 public:
  bool isPlayable = false;
  engine::Handle<engine::VehicleController> car;
  int carIndex = 0;
  Tier acceleration;
  Tier speed;
  Tier handling;

  void onEnable() override;

 private:
  void load();
  void apply();
};

}  // namespace game
