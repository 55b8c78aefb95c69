/*
 * Converts 8-bit RGBA bytes into float colours and flips the rows. If the byte count does not
 * match width times height times 4, nothing is copied and the texture keeps its size with
 * default-constructed colours.
 */
#include "game/services/ImageTexture.h"

#include <vector>

namespace game {

std::shared_ptr<engine::Texture> toTexture(const platform::Image& image, const std::string& name) {
  const int w = image.width;
  const int h = image.height;
  std::vector<engine::Color> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  if (image.rgba.size() == pixels.size() * 4) {
    // Images come top row first; textures keep the bottom row first.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Byte offset of the source pixel. In an image 2 wide and 3 high, x = 1, y = 0 reads from
        // byte 4 and lands in pixel (3 - 1 - 0) * 2 + 1 = 5.
        const size_t from =
            (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const auto channel = [&](size_t i) {
          return static_cast<float>(image.rgba[from + i]) / 255.0f;
        };
        pixels[static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
            engine::Color{channel(0), channel(1), channel(2), channel(3)};
      }
  }
  return std::make_shared<engine::Texture>(name, w, h, std::move(pixels));
}

}  // namespace game
