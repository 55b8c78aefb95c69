#include "app/OpenStore.h"

#include <chrono>

#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"
#include "game/state/StoredTypes.h"

namespace app {
namespace {

// A value the game would read as its default stops the start until the player agrees to set that
// key aside; the rest of the progress stays as it is. False when the start must stop.
bool settleMisfits(engine::SqliteStore& store, bool setAside, std::ostream& err) {
  const auto misfits = store.misfits(game::storedTypeOf);
  if (misfits.empty()) return true;
  if (!setAside) {
    err << "route62: The settings store " << store.file().string()
        << " holds values the game cannot read:";
    for (size_t i = 0; i < misfits.size(); ++i)
      err << (i == 0 ? " " : "; ") << '"' << misfits[i].key << "\" " << misfits[i].problem;
    err << ". The file was left untouched. To set these keys aside and keep the rest of the "
           "progress, run again with --reset-damaged-store.\n";
    return false;
  }
  const auto now = std::chrono::system_clock::now();
  for (const auto& m : misfits)
    err << "route62: \"" << m.key << "\" " << m.problem << "; it was set aside as \""
        << store.setAside(m.key, now) << "\" and reads as its default\n";
  return true;
}

}  // namespace

std::unique_ptr<engine::SettingsStore> openPlayerStore(const std::filesystem::path& dataDir,
                                                       bool startAnewIfDamaged, std::ostream& err) {
  try {
    engine::SqliteStore::OpenOptions open;
    open.startAnewIfDamaged = startAnewIfDamaged;
    auto store = engine::SqliteStore::open(dataDir / engine::kSettingsFileName, open);
    if (store->movedAside())
      err << "route62: the damaged settings store was kept as " << store->movedAside()->string()
          << "; starting with a new one\n";
    if (!settleMisfits(*store, startAnewIfDamaged, err)) return nullptr;
    return store;
  } catch (const engine::StoreError& e) {
    err << "route62: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "route62: cannot open the settings store: " << e.what() << "\n";
  }
  return nullptr;
}

}  // namespace app
