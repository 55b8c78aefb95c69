#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Texture.h"

namespace engine {

// A named picture for images and buttons, cut from a texture (the whole texture when none is
// given a region).
struct Sprite {
  Sprite(std::string n, std::shared_ptr<Texture> t = nullptr)
      : name(std::move(n)), texture(std::move(t)) {}
  std::string name;
  std::shared_ptr<Texture> texture;
};

// A named typeface for text labels.
struct Font {
  explicit Font(std::string n) : name(std::move(n)) {}
  std::string name;
};

}  // namespace engine
