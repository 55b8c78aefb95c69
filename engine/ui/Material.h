#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"

namespace engine {

// A named surface description with named properties: colours ("_Tint", "_BaseColor"), texture
// offsets ("_MainTex", "_BaseMap") and textures. Every object drawn with it shares one instance,
// so a change shows on all of them.
class Material {
 public:
  static constexpr const char* kMainTexture = "_MainTex";

  explicit Material(std::string name) : name_(std::move(name)) {}
  Material(const Material&) = delete;
  Material& operator=(const Material&) = delete;

  const std::string& name() const { return name_; }
  Lifetime& lifetime() { return lifetime_; }

  bool hasColor(const std::string& property) const { return colors_.contains(property); }
  // White when the property was never set.
  Color color(const std::string& property) const;
  void setColor(const std::string& property, Color c) { colors_[property] = c; }

  // (0, 0) when the property was never set.
  Vec2 textureOffset(const std::string& property) const;
  void setTextureOffset(const std::string& property, Vec2 offset) { offsets_[property] = offset; }

  // The texture offset property the material is drawn with; empty: "_BaseMap" once it is set,
  // else "_MainTex".
  const std::string& shownOffset() const { return shownOffset_; }
  void setShownOffset(std::string property) { shownOffset_ = std::move(property); }

  std::shared_ptr<Texture> texture(const std::string& property) const;
  void setTexture(const std::string& property, std::shared_ptr<Texture> t) {
    textures_[property] = std::move(t);
  }
  std::shared_ptr<Texture> mainTexture() const { return texture(kMainTexture); }
  void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }

 private:
  std::string name_;
  std::string shownOffset_;
  Lifetime lifetime_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec2> offsets_;
  std::map<std::string, std::shared_ptr<Texture>> textures_;
};

}  // namespace engine
