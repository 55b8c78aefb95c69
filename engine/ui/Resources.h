#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

namespace engine {

class Engine;

// Named resources of one kind. Adding under a name already taken replaces the earlier entry
// (content reloads); lookups of unknown names answer null.
template <class T>
class ResourceTable {
 public:
  std::shared_ptr<T> add(const std::string& name, std::shared_ptr<T> resource) {
    auto& slot = byName_[name];
    slot = std::move(resource);
    return slot;
  }
  std::shared_ptr<T> find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
  }
  bool contains(const std::string& name) const { return byName_.contains(name); }
  size_t size() const { return byName_.size(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& [name, r] : byName_)
      out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, std::shared_ptr<T>> byName_;
};

// The engine service that holds the game's sprites, fonts, textures and materials by name.
class Resources {
 public:
  explicit Resources(Engine& /*engine*/) {}

  ResourceTable<Texture>& textures() { return textures_; }
  ResourceTable<Material>& materials() { return materials_; }
  ResourceTable<Sprite>& sprites() { return sprites_; }
  ResourceTable<Font>& fonts() { return fonts_; }

  std::shared_ptr<Texture> texture(const std::string& name) const { return textures_.find(name); }
  std::shared_ptr<Material> material(const std::string& name) const {
    return materials_.find(name);
  }
  std::shared_ptr<Sprite> sprite(const std::string& name) const { return sprites_.find(name); }
  std::shared_ptr<Font> font(const std::string& name) const { return fonts_.find(name); }

  std::shared_ptr<Texture> addTexture(std::shared_ptr<Texture> t) {
    const std::string name = t->name();
    return textures_.add(name, std::move(t));
  }
  std::shared_ptr<Material> addMaterial(const std::string& name) {
    return materials_.add(name, std::make_shared<Material>(name));
  }
  std::shared_ptr<Sprite> addSprite(const std::string& name,
                                    std::shared_ptr<Texture> texture = nullptr) {
    return sprites_.add(name, std::make_shared<Sprite>(name, std::move(texture)));
  }
  std::shared_ptr<Font> addFont(const std::string& name) {
    return fonts_.add(name, std::make_shared<Font>(name));
  }

  // Where the pictures of sprites without a texture of their own are found by name (see
  // engine/ui/SpriteFiles.h); empty: nowhere, and they draw plain.
  const std::filesystem::path& spriteFolder() const { return spriteFolder_; }
  void setSpriteFolder(std::filesystem::path folder) { spriteFolder_ = std::move(folder); }

 private:
  ResourceTable<Texture> textures_;
  ResourceTable<Material> materials_;
  ResourceTable<Sprite> sprites_;
  ResourceTable<Font> fonts_;
  std::filesystem::path spriteFolder_;
};

}  // namespace engine
