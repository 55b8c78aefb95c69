/*
 * Keeps one process-wide reader beside a weak watch on its owner, so once the owner is gone a
 * lookup gives null instead of the old pointer.
 */
#include "game/state/RemoteValueReader.h"

#include "engine/core/StaticReset.h"

namespace game {
namespace {
struct Installed {
  std::weak_ptr<char> owner;
  RemoteValueReader* reader = nullptr;
};
Installed g_installed;
const engine::StaticReset resetInstalled([] { g_installed = {}; });
}  // namespace

void RemoteValueReader::install(engine::Lifetime& owner, RemoteValueReader& reader) {
  g_installed = Installed{owner.watch(), &reader};
}

RemoteValueReader* RemoteValueReader::current() {
  return g_installed.owner.expired() ? nullptr : g_installed.reader;
}

}  // namespace game
