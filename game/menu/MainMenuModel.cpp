#include "game/menu/MainMenuModel.h"

namespace game {

namespace {
template <class T>
const T* slot(const std::vector<T>& list, int mode) {
  if (mode < 0 || mode >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(mode)];
}
}  // namespace

engine::SceneObject* MainMenuModel::levelsOf(int mode) const {
  const engine::ObjectHandle* h = slot(levels, mode);
  return h != nullptr ? h->get() : nullptr;
}

const ModeCard* MainMenuModel::cardOf(int mode) const {
  const ModeCard* card = slot(modeCards, mode);
  return card != nullptr && card->button ? card : nullptr;
}

engine::SceneObject* MainMenuModel::levelSelectionOf(int mode) const {
  const engine::ObjectHandle* h = slot(levelSelections, mode);
  return h != nullptr ? h->get() : nullptr;
}

int MainMenuModel::levelButtonCount(int mode) const {
  const engine::SceneObject* entries = levelsOf(mode);
  return entries != nullptr ? static_cast<int>(entries->children().size()) : 0;
}

}  // namespace game
