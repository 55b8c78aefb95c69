#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

// The patterns the renderer draws with, made in code so no image file has to ship:
// "white" (plain, for tints), "road" (asphalt with edge lines and a dashed centre line along u),
// "arrows" (chevrons pointing along +u, for the route), "grid" (faint tiles for open ground).
std::optional<Bitmap> builtinTexture(std::string_view name);

}  // namespace engine
