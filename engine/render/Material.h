#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// How a named material looks right now: a tint over the object's colour, a texture and its
// scrolling offset (the route arrows crawl by moving the offset).
struct MaterialLook {
  Color tint{};
  Vec2 textureOffset{0, 0};
  std::string texture;  // a built-in texture name; empty keeps the shape's own
};

// Where the renderer finds a Visual's material by name: a plain table (MaterialTable) or the
// game's shared materials (ResourceMaterials).
class MaterialLookup {
 public:
  virtual ~MaterialLookup() = default;
  // Empty when there is no material of that name (the Visual is drawn plain).
  virtual std::optional<MaterialLook> find(std::string_view name) const = 0;
};

}  // namespace engine
