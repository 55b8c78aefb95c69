/*
 * Paints small square patterns by evaluating a colour function at each pixel. Each call paints
 * afresh, so callers keep the result.
 */
#include "engine/render/Textures.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace engine {
namespace {

constexpr int kSize = 64;

struct Rgb {
  uint8_t r, g, b;
};

// Fills a kSize square from a function of (u, v) in [0, 1).
Bitmap paint(const std::function<Rgb(float, float)>& fn) {
  Bitmap image(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Samples pixel centres: u runs from 0.5 / 64 to 63.5 / 64 and never reaches 0 or 1.
      const Rgb c =
          fn((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
      uint8_t* p = image.pixel(x, y);
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  return image;
}

Rgb road(float u, float v) {
  constexpr Rgb asphalt{70, 72, 76}, paintWhite{235, 235, 230};
  const bool edge = std::abs(v - 0.06f) < 0.02f || std::abs(v - 0.94f) < 0.02f;
  // Painting only half of u leaves gaps between dashes when the texture repeats.
  const bool centre = std::abs(v - 0.5f) < 0.02f && u < 0.5f;
  return edge || centre ? paintWhite : asphalt;
}

Rgb arrows(float u, float v) {
  constexpr Rgb ground{30, 30, 30}, arrow{255, 255, 255};
  // A chevron: the band of |v - 0.5| + (u - 0.5) in a narrow range, tip towards +u.
  const float d = std::abs(v - 0.5f) + (u - 0.5f);
  // At v = 0.5 the band covers u from 0.55 to 0.8; at v = 0.8 it has slid back to 0.25 to 0.5.
  return d > 0.05f && d < 0.3f && std::abs(v - 0.5f) < 0.35f ? arrow : ground;
}

Rgb grid(float u, float v) {
  // Only the low sides get a line, two pixels wide, so repeated tiles share single lines.
  const bool line = u < 0.03f || v < 0.03f;
  return line ? Rgb{205, 205, 205} : Rgb{235, 235, 235};
}

}  // namespace

std::optional<Bitmap> builtinTexture(std::string_view name) {
  if (name == "white") return paint([](float, float) { return Rgb{255, 255, 255}; });
  if (name == "road") return paint(road);
  if (name == "arrows") return paint(arrows);
  if (name == "grid") return paint(grid);
  return std::nullopt;
}

}  // namespace engine
