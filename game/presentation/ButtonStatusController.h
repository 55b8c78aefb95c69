#pragma once

#include "engine/core/Component.h"

namespace game {

// A main-menu button that hides itself once everything it leads to is open: a level button once
// the current mode's levels are all unlocked, a mode button once chapters 1, 5 and 2 are.
class ButtonStatusController : public engine::Component {
 public:
  bool isModeButton = false;
  bool isLevelButton = false;

  void onEnable() override;

 private:
  bool levelsAllUnlocked() const;
  bool modesAllUnlocked() const;
};

}  // namespace game
