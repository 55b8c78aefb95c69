#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Bitmap.h"

// The recipes of the game's interface pictures (content/sprites/recipes.json): named colours,
// the font lettering is set in, and for each sprite its size and the shapes painted on it, in
// order. See docs/sprites.md for the shapes. Problems throw std::runtime_error naming the sprite
// and the place in its recipe.
namespace sprites {

class Canvas;
class Lettering;

class Recipes {
 public:
  // The font is found relative to the recipes file's folder.
  static Recipes load(const std::filesystem::path& file);
  Recipes(nlohmann::json doc, const std::filesystem::path& folder);
  ~Recipes();
  Recipes(Recipes&&) noexcept;
  Recipes& operator=(Recipes&&) noexcept;

  // The sprites that become pictures; a recipe marked "template" is only a base for others.
  std::vector<std::string> names() const;
  // The picture of one sprite, rows from the top. The same recipe paints the same pixels.
  engine::Bitmap paint(const std::string& name) const;

 private:
  const nlohmann::json& recipe(const std::string& name) const;
  // A sprite's base first (what it builds on), then its own layers, then its flip.
  void paintInto(Canvas& canvas, const std::string& name, int depth) const;

  nlohmann::json doc_;
  std::unique_ptr<Lettering> font_;
};

// The picture as PNG bytes; the same picture gives the same bytes.
std::string pngBytes(const engine::Bitmap& image);

}  // namespace sprites
