#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Material.h"

namespace engine {

// A plain name -> look map, for tests and tools that have no Resources.
class MaterialTable : public MaterialLookup {
 public:
  // The look under `name`, created plain on first use.
  MaterialLook& operator[](const std::string& name) { return looks_[name]; }
  std::optional<MaterialLook> find(std::string_view name) const override;

 private:
  std::map<std::string, MaterialLook, std::less<>> looks_;
};

}  // namespace engine
