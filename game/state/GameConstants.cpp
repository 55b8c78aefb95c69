/*
 * Holds the coin balance and the gameplay switches as statics shared by the whole program. The
 * balance lives in the settings store and is mirrored in `coins`, which is current only after a
 * call to either `TotalCoins`; the switches stay false until `assignRemoteValues` runs.
 */
#include "game/state/GameConstants.h"

#include "engine/core/StaticReset.h"
#include "engine/store/SettingsStore.h"
#include "game/state/RemoteValueReader.h"

namespace game {

int32_t GameConstants::coins = 0;
engine::Callback<> GameConstants::coinUpdate;
bool GameConstants::showAdOnSkip = false;
bool GameConstants::ShowLessCoinsRV = false;
bool GameConstants::collisionText = false;

namespace {
// Must restore the same values as the definitions above; a static added there needs its line here.
const engine::StaticReset resetConstants([] {
  GameConstants::coins = 0;
  GameConstants::coinUpdate.clear();
  GameConstants::showAdOnSkip = false;
  GameConstants::ShowLessCoinsRV = false;
  GameConstants::collisionText = false;
});
}  // namespace

const std::array<std::array<std::string, 4>, 3>& GameConstants::customizationKeys() {
  // Row and column order is relied on by index: [1][2] is "BusHornSelected".
  static const std::array<std::array<std::string, 4>, 3> families{{
      {busTextureLocked, busTextureTrialOn, busTextureSelected, busTextureSelectedP},
      {busHornLocked, busHornTrialOn, busHornSelected, busHornSelectedP},
      {busDecalLocked, busDecalTrialOn, busDecalSelected, busDecalSelectedP},
  }};
  return families;
}

int32_t GameConstants::TotalCoins() {
  coins = engine::settings().getInt(totalCoins, 0);
  return coins;
}

void GameConstants::TotalCoins(int32_t value) {
  coins = value;
  engine::settings().setInt(totalCoins, value);
  // Comes last, so the listener finds the new balance in both `coins` and the store.
  coinUpdate.invoke();
}

void GameConstants::assignRemoteValues() {
  RemoteValueReader* reader = RemoteValueReader::current();
  auto read = [reader](const char* k) {
    // Without a reader every switch becomes false, even one that was true before.
    return reader != nullptr ? reader->getRemoteValuebool(k, false) : false;
  };
  showAdOnSkip = read("RVOnSkipCutScene");
  collisionText = read("RVShowCollisionText");
  ShowLessCoinsRV = read("RVGameplayCoinsDialog");
}

}  // namespace game
