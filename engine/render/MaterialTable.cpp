#include "engine/render/MaterialTable.h"

namespace engine {

const MaterialLook* MaterialTable::find(std::string_view name) const {
  const auto it = looks_.find(name);
  return it == looks_.end() ? nullptr : &it->second;
}

}  // namespace engine
