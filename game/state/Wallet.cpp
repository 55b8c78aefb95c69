#include "game/state/Wallet.h"

#include <string>

#include "engine/core/Engine.h"
#include "game/state/GameConstants.h"

namespace game {

int32_t Wallet::balance() {
  return GameConstants::TotalCoins();
}

void Wallet::add(int32_t amount, std::string_view reason) {
  // Wraps like the stored 32-bit value always has, instead of overflowing as a signed sum.
  const auto next =
      static_cast<int32_t>(static_cast<uint32_t>(balance()) + static_cast<uint32_t>(amount));
  GameConstants::TotalCoins(next);
  if (engine::Engine* e = engine::Engine::currentOrNull())
    e->log().info("Wallet: " + std::string(amount < 0 ? "" : "+") + std::to_string(amount) + " " +
                  std::string(reason) + ", balance " + std::to_string(next));
}

void Wallet::spend(int32_t amount, std::string_view reason) {
  add(static_cast<int32_t>(0u - static_cast<uint32_t>(amount)), reason);
}

}  // namespace game
