#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The one writer of the stored coin balance. Every movement names its reason and leaves a debug
// line ("Wallet: -100 fuel, balance 400"). It does not judge: whether a price may be paid, and
// whether the balance may go below zero, stays with the caller's own rule.
class Wallet {
 public:
  // The stored balance, read afresh.
  static int32_t balance();
  // Moves `amount` coins in (negative: out) and notifies the balance listener once.
  static void add(int32_t amount, std::string_view reason);
  // A payment: add(-amount). Never refused, never floored.
  static void spend(int32_t amount, std::string_view reason);
};

}  // namespace game
