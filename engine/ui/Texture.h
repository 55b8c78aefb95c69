#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A named 2D picture. Only a readable texture keeps its pixels on the game side (the paint
// palette reads them); others carry just their size for drawing.
class Texture {
 public:
  Texture(std::string name, int width, int height, bool readable = false);
  Texture(std::string name, int width, int height, std::vector<Color> pixels);

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool readable() const { return readable_; }

  // The pixel at (x, y), origin bottom-left; coordinates outside are clamped to the edge, as a
  // clamped texture samples. Empty when the texture is not readable.
  std::optional<Color> pixel(int x, int y) const;
  // Writes a pixel of a readable texture; returns false otherwise or outside the picture.
  bool setPixel(int x, int y, Color c);

 private:
  std::string name_;
  int width_;
  int height_;
  bool readable_;
  std::vector<Color> pixels_;  // row-major from the bottom row
};

}  // namespace engine
