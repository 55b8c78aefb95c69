/*
 * Reads a stored selection and returns it only when it is a valid index: with count 3, 2 passes
 * while 3 or -1 becomes 0.
 */
#include "game/state/StoredChoice.h"

#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/state/Keys.h"

namespace game {

int storedChoice(const std::string& itemName, int count) {
  const std::string k = key(itemName, "Selected");
  const int v = engine::settings().getInt(k, 0);
  if (v >= 0 && v < count) return v;
  engine::Engine::current().log().warning("Stored " + k + " = " + std::to_string(v) +
                                          " is not one of the " + std::to_string(count) +
                                          " items; the free item 0 is used");
  // The store is not corrected, so the next call warns again.
  return 0;
}

}  // namespace game
