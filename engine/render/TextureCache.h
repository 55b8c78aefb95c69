#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

class Engine;

// The GL textures the renderers draw with, uploaded on first use and kept until the cache goes: a
// built-in pattern (Textures.h) or else a picture of the game's own sprite folder (a bus livery);
// an unknown name is logged once and drawn plain.
class TextureCache {
 public:
  TextureCache() = default;
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;
  ~TextureCache();

  GLuint get(Engine& engine, std::string_view name);
  // A picture a model carries, decoded on first use and kept under `key` (a name no built-in
  // texture or sprite can have); one that does not decode is logged once and drawn plain.
  GLuint picture(Engine& engine, std::string_view key, const std::string& encoded);

  bool mipmaps = true;  // for the textures uploaded from now on

 private:
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace engine
