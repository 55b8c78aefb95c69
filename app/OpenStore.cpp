#include "app/OpenStore.h"

#include "engine/store/DataDir.h"
#include "engine/store/SqliteStore.h"

namespace app {

std::unique_ptr<engine::SettingsStore> openPlayerStore(const std::filesystem::path& dataDir,
                                                       bool startAnewIfDamaged, std::ostream& err) {
  try {
    engine::SqliteStore::OpenOptions open;
    open.startAnewIfDamaged = startAnewIfDamaged;
    auto store = engine::SqliteStore::open(dataDir / engine::kSettingsFileName, open);
    if (store->movedAside())
      err << "route62: the damaged settings store was kept as " << store->movedAside()->string()
          << "; starting with a new one\n";
    return store;
  } catch (const engine::StoreError& e) {
    err << "route62: " << e.what() << "\n";
  } catch (const std::exception& e) {
    err << "route62: cannot open the settings store: " << e.what() << "\n";
  }
  return nullptr;
}

}  // namespace app
