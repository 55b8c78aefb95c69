/*
 * Builds pictures and reads or writes their pixels, which are kept in one row-major array for
 * readable textures only. One constructor raises sizes below 1 to 1 and fills in a default colour;
 * the other takes ready pixels and throws when their count and the size disagree.
 */
#include "engine/ui/Texture.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace engine {

Texture::Texture(std::string name, int width, int height, bool readable)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      readable_(readable) {
  if (readable_)
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Color{});
}

Texture::Texture(std::string name, int width, int height, std::vector<Color> pixels)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      readable_(true),
      pixels_(std::move(pixels)) {
  // The sizes are tested first, since a negative one cast to size_t would become huge.
  if (width_ < 1 || height_ < 1 ||
      pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
    throw std::invalid_argument("texture \"" + name_ + "\": pixel count does not match its size");
}

std::optional<Color> Texture::pixel(int x, int y) const {
  if (!readable_) return std::nullopt;
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // With width 4, pixel (1, 2) is at index 2 * 4 + 1 = 9.
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

bool Texture::setPixel(int x, int y, Color c) {
  if (!readable_ || x < 0 || y < 0 || x >= width_ || y >= height_) return false;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
  return true;
}

}  // namespace engine
