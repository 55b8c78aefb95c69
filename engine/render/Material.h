#pragma once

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

// Where the renderer finds a Visual's material by name. Tiny on purpose: the UI's material
// registry will implement it.
class MaterialLookup {
 public:
  virtual ~MaterialLookup() = default;
  // Null when there is no material of that name (the Visual is drawn plain).
  virtual const MaterialLook* find(std::string_view name) const = 0;
};

}  // namespace engine
