#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace engine {

class Engine;

// The GL textures of the built-in patterns (Textures.h), uploaded on first use and kept until the
// cache goes; an unknown name is logged once and drawn plain.
class BuiltinTextureCache {
 public:
  BuiltinTextureCache() = default;
  BuiltinTextureCache(const BuiltinTextureCache&) = delete;
  BuiltinTextureCache& operator=(const BuiltinTextureCache&) = delete;
  ~BuiltinTextureCache();

  GLuint get(Engine& engine, std::string_view name);

 private:
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace engine
