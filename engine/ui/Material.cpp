/*
 * Looks up material properties by name without adding entries for missing ones; an unset colour,
 * offset or texture yields a default instead of an error.
 */
#include "engine/ui/Material.h"

namespace engine {

Color Material::color(const std::string& property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color{} : it->second;
}

Vec2 Material::textureOffset(const std::string& property) const {
  auto it = offsets_.find(property);
  return it == offsets_.end() ? Vec2{0, 0} : it->second;
}

std::shared_ptr<Texture> Material::texture(const std::string& property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
