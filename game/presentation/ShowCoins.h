#pragma once

#include "engine/core/Component.h"

namespace game {

// A label that shows the coin balance each time it becomes active.
class ShowCoins : public engine::Component {
 public:
  void onEnable() override;
};

}  // namespace game
