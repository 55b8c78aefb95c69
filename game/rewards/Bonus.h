#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

namespace game {

// What a day of the daily bonus gives: coins, or (declared, paying nothing) a truck.
enum class BonusType { Coins, Truck };

// One day of the daily bonus table. Its button's child 4 is the claimed marker, child 5 the
// marker of a claim not doubled by an advertisement.
struct Bonus {
  BonusType bonusType = BonusType::Coins;
  int integer = 0;  // the day's coins
  engine::Handle<engine::Button> bonusButton;
};

}  // namespace game
