#pragma once

#include "engine/core/Component.h"

namespace game {

// A coin of a coin-collection level: the player bus driving through it adds one to the running
// level's count (not to the balance) and the coin is gone.
class AddCoin : public engine::Component {
 public:
  bool once = false;  // run-time: already collected

  void triggerEnter(engine::SceneObject& other) override;
};

}  // namespace game
