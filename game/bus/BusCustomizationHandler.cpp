/*
 * When a level's bus starts, the stored garage choices are applied to it: one decal is left
 * visible and one texture goes on the material.
 */
#include "game/bus/BusCustomizationHandler.h"

#include <algorithm>

#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/StoredChoice.h"

namespace game {

namespace {

constexpr size_t kDecals = 4;

}  // namespace

void BusCustomizationHandler::start() {
  if (!Decal) return;
  const size_t count = std::min(kDecals, Decal->children().size());
  for (size_t i = 0; i < count; ++i)
    Decal->child(i).setActive(false);
  // The stored choice is used directly as a child index, so with no decals there is nothing valid
  // to pick.
  if (count == 0) return;
  const int shown =
      storedChoice(key(GameData::GetCurrentBus(), "BusDecal"), static_cast<int>(count));
  Decal->child(static_cast<size_t>(shown)).setActive(true);
}

void ItemTextureHandler::start() {
  if (!mat || itemTextures.empty()) return;
  mat->setMainTexture(itemTextures[static_cast<size_t>(
      storedChoice(itemName, static_cast<int>(itemTextures.size())))]);
}

}  // namespace game
