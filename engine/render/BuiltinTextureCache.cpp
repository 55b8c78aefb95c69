/*
 * Looks names up in a map of GL ids and fills it on a miss.
 */
#include "engine/render/BuiltinTextureCache.h"

#include "engine/core/Engine.h"
#include "engine/render/Gl.h"
#include "engine/render/Textures.h"

namespace engine {

// The GL context must still be current here.
BuiltinTextureCache::~BuiltinTextureCache() {
  for (auto& [name, id] : textures_)
    glDeleteTextures(1, &id);
}

GLuint BuiltinTextureCache::get(Engine& engine, std::string_view name) {
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  auto image = builtinTexture(name);
  if (!image) {
    engine.log().warning("Renderer: unknown texture \"" + std::string(name) + "\", drawn plain");
    image = builtinTexture("white");
  }
  const GLuint id = gl::uploadTexture(*image);
  // Stored under the requested name even after falling back to white, so later calls stop at the
  // lookup without warning again.
  textures_.emplace(std::string(name), id);
  return id;
}

}  // namespace engine
