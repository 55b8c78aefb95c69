/*
 * Maps names to GL textures, uploading on the first request and answering later ones from one
 * shared map. Both lookups end in a plain white texture when no image is found.
 */
#include "engine/render/TextureCache.h"

#include "engine/core/Engine.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Gl.h"
#include "engine/render/Textures.h"
#include "engine/ui/Resources.h"
#include "engine/ui/SpriteFiles.h"

namespace engine {

TextureCache::~TextureCache() {
  for (auto& [name, id] : textures_)
    glDeleteTextures(1, &id);
}

GLuint TextureCache::get(Engine& engine, std::string_view name) {
  // The map's transparent comparison finds a string_view without building a string.
  if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
  auto image = builtinTexture(name);
  if (!image) {
    const auto& folder = engine.service<Resources>().spriteFolder();
    if (!folder.empty() && spriteNameAllowed(name)) image = readPng(spriteFile(folder, name));
  }
  if (!image) {
    engine.log().warning("Renderer: unknown texture \"" + std::string(name) + "\", drawn plain");
    // White is stored under the unknown name, so the warning and the file lookup happen once.
    image = builtinTexture("white");
  }
  const GLuint id = gl::uploadTexture(*image, mipmaps);
  textures_.emplace(std::string(name), id);
  return id;
}

GLuint TextureCache::picture(Engine& engine, std::string_view key, const std::string& encoded) {
  // On a hit the encoded bytes are ignored, so different pictures need different keys.
  if (const auto it = textures_.find(key); it != textures_.end()) return it->second;
  auto image = decodePicture(encoded);
  if (!image) {
    engine.log().warning("Renderer: " + std::string(key) + " does not decode, drawn plain");
    image = builtinTexture("white");
  }
  const GLuint id = gl::uploadTexture(*image);
  textures_.emplace(std::string(key), id);
  return id;
}

}  // namespace engine
