/*
 * Turns the stored leg index into a pointer into `innerLevel`, valid until that vector changes.
 */
#include "game/shared/LevelModel.h"

namespace game {

const InnerLevel* LevelModel::currentInnerLevel() const {
  if (innerLevelIndex < 0 || static_cast<size_t>(innerLevelIndex) >= innerLevel.size())
    return nullptr;
  return &innerLevel[static_cast<size_t>(innerLevelIndex)];
}

}  // namespace game
