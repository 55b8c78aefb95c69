/*
 * Answers questions about modes by number, from a list fixed at construction plus level counts set
 * later. Lookups check the number first, and the searches return the lowest matching mode.
 */
#include "game/state/ModeTable.h"

#include <utility>

#include "engine/core/Engine.h"

namespace game {

namespace {
const ModeInfo kUnknownMode{};
}  // namespace

ModeTable::ModeTable(std::vector<ModeInfo> modes) : modes_(std::move(modes)) {}

const ModeInfo& ModeTable::operator[](int mode) const {
  return contains(mode) ? modes_[static_cast<size_t>(mode)] : kUnknownMode;
}

int ModeTable::levelsOf(int mode) const {
  if (!contains(mode)) return 0;
  const auto m = static_cast<size_t>(mode);
  // With `levelCount` 20, a held count of 25 gives 25, while 0 or a negative one gives 20.
  return m < held_.size() && held_[m] > 0 ? held_[m] : modes_[m].levelCount;
}

void ModeTable::setLevelsHeld(int mode, int count) {
  if (!contains(mode)) return;
  // New slots are filled with 0, so modes not set yet still fall back to `levelCount`.
  held_.resize(modes_.size());
  held_[static_cast<size_t>(mode)] = count;
}

int ModeTable::licenseRenewalMode() const {
  for (int m = 0; m < count(); ++m)
    if (modes_[static_cast<size_t>(m)].licenseRenewal) return m;
  return -1;
}

int ModeTable::licenseAskingMode() const {
  for (int m = 0; m < count(); ++m)
    if (modes_[static_cast<size_t>(m)].asksForLicense) return m;
  return -1;
}

int ModeTable::announcedBy(int announcementId) const {
  for (int m = 0; m < count(); ++m) {
    const ModeUnlock& u = modes_[static_cast<size_t>(m)].unlock;
    // The kind is tested because `announcementId` defaults to 0, so id 0 would otherwise match
    // modes without an announcement.
    if (u.kind == ModeUnlock::Kind::progress && u.announcementId == announcementId) return m;
  }
  return -1;
}

const ModeTable& modeTable() {
  return engine::Engine::current().service<ModeTable>();
}

}  // namespace game
