#pragma once

#include "engine/render/Material.h"

namespace engine {

class Resources;

// The game's shared materials (engine::Resources) as the 3D view reads them:
// - tint: "_Tint", else "_BaseColor", else "_Color", else white;
// - texture offset: "_BaseMap" when it was moved from (0, 0), else "_MainTex";
// - texture: the name of the "_MainTex" texture, else of "_BaseMap" (a built-in texture name).
class ResourceMaterials : public MaterialLookup {
 public:
  explicit ResourceMaterials(const Resources& resources) : resources_(&resources) {}
  std::optional<MaterialLook> find(std::string_view name) const override;

 private:
  const Resources* resources_;
};

}  // namespace engine
