#include "engine/render/MaterialTable.h"

namespace engine {

std::optional<MaterialLook> MaterialTable::find(std::string_view name) const {
  const auto it = looks_.find(name);
  if (it == looks_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
