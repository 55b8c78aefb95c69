#include "game/state/Wallet.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "game/state/GameConstants.h"

namespace game {

int32_t Wallet::balance() {
  return GameConstants::TotalCoins();
}

void Wallet::add(int32_t amount, std::string_view reason) {
  // The stored value is 32 bits: a sum past its ends stops there, so a full purse never turns
  // into a debt (nor a debt into riches).
  const auto next =
      static_cast<int32_t>(std::clamp<int64_t>(int64_t{balance()} + amount, INT32_MIN, INT32_MAX));
  GameConstants::TotalCoins(next);
  if (engine::Engine* e = engine::Engine::currentOrNull())
    e->log().info("Wallet: " + std::string(amount < 0 ? "" : "+") + std::to_string(amount) + " " +
                  std::string(reason) + ", balance " + std::to_string(next));
}

void Wallet::spend(int32_t amount, std::string_view reason) {
  // -INT32_MIN does not fit in 32 bits; INT32_MAX is the nearest movement that does.
  add(amount == INT32_MIN ? INT32_MAX : -amount, reason);
}

}  // namespace game
