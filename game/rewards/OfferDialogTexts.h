#pragma once

#include <string>

namespace game {

// What the help offers' dialog says for each offer; the coin offer's message depends on the
// balance.
struct OfferDialogTexts {
  std::string coinsTitle, coinsBelowZero, coinsAboveZero, coinsAtZero;
  std::string fuelTitle, fuelMessage;
  std::string engineTitle, engineMessage;
  std::string skipTitle, skipMessage;
};

}  // namespace game
