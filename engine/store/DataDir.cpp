#include "engine/store/DataDir.h"

#include <cstdlib>
#include <stdexcept>

namespace engine {

std::filesystem::path defaultDataDir() {
  // Relative values are ignored, as the XDG base directory rules ask.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
    std::filesystem::path base = xdg;
    if (base.is_absolute()) return base / "route62";
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0')
    throw std::runtime_error(
        "Cannot find the data directory: neither XDG_DATA_HOME nor HOME is set. Choose one "
        "with --data-dir.");
  return std::filesystem::path(home) / ".local" / "share" / "route62";
}

}  // namespace engine
