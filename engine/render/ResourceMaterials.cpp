/*
 * Looks a shared material up by name and boils its properties down to a tint, a texture offset and
 * a texture name, or nothing when the name is unknown.
 */
#include "engine/render/ResourceMaterials.h"

#include <string>

#include "engine/ui/Resources.h"

namespace engine {

std::optional<MaterialLook> ResourceMaterials::find(std::string_view name) const {
  const std::shared_ptr<Material> m = resources_->material(std::string(name));
  if (!m) return std::nullopt;
  MaterialLook look;
  for (const char* property : {"_Tint", "_BaseColor", "_Color"})
    if (m->hasColor(property)) {
      look.tint = m->color(property);
      break;
    }
  // A material with a shown offset property uses that one even at (0, 0); the fallback applies
  // only without it.
  if (!m->shownOffset().empty()) {
    look.textureOffset = m->textureOffset(m->shownOffset());
  } else {
    const Vec2 baseMap = m->textureOffset("_BaseMap");
    look.textureOffset = baseMap != Vec2(0, 0) ? baseMap : m->textureOffset(Material::kMainTexture);
  }
  std::shared_ptr<Texture> texture = m->mainTexture();
  if (!texture) texture = m->texture("_BaseMap");
  if (texture) look.texture = texture->name();
  return look;
}

}  // namespace engine
