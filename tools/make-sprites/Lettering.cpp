/*
 * Turns a line of text into one distance function with its bounding box. The constructor loads the
 * font once; lay then measures the line, rasterises a small distance field for each letter and
 * places it on the picture. The function it returns shares ownership of those fields, so it no
 * longer needs the Lettering that made it, and answers with the distance to the nearest letter.
 */
#include "tools/make-sprites/Lettering.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stdexcept>
#include "engine/core/ReadFile.h"

namespace sprites {
namespace {

// How far out from each letter its distance field reaches, in pixels; farther is "far".
constexpr int kPadding = 8;
constexpr unsigned char kOnEdge = 128;
// 128 levels over 8 pixels make 16 a pixel: byte 128 is the edge, 160 is 2 pixels inside and 0 is
// 8 pixels outside.
constexpr float kPerPixel = 128.0f / kPadding;
// Capital letters of the bundled font stand about this much of the em.
constexpr float kCapHeight = 0.73f;

struct Glyph {
  int x = 0, y = 0, width = 0, height = 0;  // the field's top-left corner on the picture
  std::vector<float> distance;              // pixels, negative inside

  // Blends the four samples around p. They sit on pixel centres, hence the 0.5, and a point off
  // the field is first clamped to its border.
  float at(Point p) const {
    const float fx =
        std::clamp(p.x - static_cast<float>(x) - 0.5f, 0.0f, static_cast<float>(width - 1));
    const float fy =
        std::clamp(p.y - static_cast<float>(y) - 0.5f, 0.0f, static_cast<float>(height - 1));
    // Stopping at width - 2 keeps ix + 1 in range; this needs fields at least 2 by 2, which lay
    // sees to.
    const int ix = std::min(static_cast<int>(fx), width - 2),
              iy = std::min(static_cast<int>(fy), height - 2);
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const auto v = [&](int cx, int cy) { return distance[static_cast<size_t>(cy) * width + cx]; };
    const float top = v(ix, iy) + (v(ix + 1, iy) - v(ix, iy)) * tx;
    const float bottom = v(ix, iy + 1) + (v(ix + 1, iy + 1) - v(ix, iy + 1)) * tx;
    const float inside = top + (bottom - top) * ty;
    // Outside the field, at least its reach plus the way to it.
    const float ox =
        std::max({static_cast<float>(x) - p.x, p.x - static_cast<float>(x + width), 0.0f});
    const float oy =
        std::max({static_cast<float>(y) - p.y, p.y - static_cast<float>(y + height), 0.0f});
    // A point 3 pixels right of the field and 4 below it adds 5 to the border's value.
    return inside + std::sqrt(ox * ox + oy * oy);
  }
};

}  // namespace

Lettering::Lettering(const std::filesystem::path& font)
    : info_(std::make_unique<stbtt_fontinfo>()) {
  constexpr std::uintmax_t kFontLimit = std::uintmax_t{64} << 20;
  const std::string bytes = engine::readFileWhole(font, kFontLimit);
  // stb_truetype keeps a pointer into these bytes instead of copying them, so they must live,
  // unmoved, as long as info_.
  data_.assign(bytes.begin(), bytes.end());
  if (data_.empty() || stbtt_InitFont(info_.get(), data_.data(), 0) == 0)
    throw std::runtime_error(font.string() + ": not a font that can be read");
}

// Defined here because unique_ptr needs the complete stbtt_fontinfo to delete it.
Lettering::~Lettering() = default;

Lettering::Laid Lettering::lay(const std::string& text, Point centre, float height) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), height);
  float width = 0;
  // The first pass only measures, since the pen's start depends on the full width. Its advances
  // and kerning must match those of the second pass, or the line would be off centre.
  for (size_t i = 0; i < text.size(); ++i) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), text[i], &advance, &bearing);
    width += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      width +=
          static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), text[i], text[i + 1])) *
          scale;
  }
  // Rows run down, so the baseline lies half a capital's height below the centre: 36.5 pixels for
  // a height of 100.
  const float baseline = centre.y + height * kCapHeight / 2;
  float pen = centre.x - width / 2;
  auto glyphs = std::make_shared<std::vector<Glyph>>();
  // Starts as a point at the centre, which is what a line with no visible letters returns.
  Box box{centre.x, centre.y, centre.x, centre.y};
  for (size_t i = 0; i < text.size(); ++i) {
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // Whole-pixel pens keep the field's samples on pixel centres.
    const float penPixel = std::round(pen);
    unsigned char* field = stbtt_GetCodepointSDF(info_.get(), scale, text[i], kPadding, kOnEdge,
                                                 kPerPixel, &w, &h, &xoff, &yoff);
    // A space has no outline and so no field; it still moves the pen below.
    if (field != nullptr && w > 1 && h > 1) {
      Glyph g;
      g.x = static_cast<int>(penPixel) + xoff;
      g.y = static_cast<int>(std::round(baseline)) + yoff;
      g.width = w;
      g.height = h;
      g.distance.resize(static_cast<size_t>(w) * h);
      for (size_t k = 0; k < g.distance.size(); ++k)
        g.distance[k] = (static_cast<float>(kOnEdge) - static_cast<float>(field[k])) / kPerPixel;
      box = {std::min(box.x0, static_cast<float>(g.x)), std::min(box.y0, static_cast<float>(g.y)),
             std::max(box.x1, static_cast<float>(g.x + w)),
             std::max(box.y1, static_cast<float>(g.y + h))};
      glyphs->push_back(std::move(g));
    }
    if (field != nullptr) stbtt_FreeSDF(field, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), text[i], &advance, &bearing);
    // The pen itself stays fractional, so rounding errors do not add up along the line.
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < text.size())
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(info_.get(), text[i], text[i + 1])) *
             scale;
  }
  Distance distance = [glyphs](Point p) {
    float nearest = 1e9f;
    for (const Glyph& g : *glyphs)
      nearest = std::min(nearest, g.at(p));
    return nearest;
  };
  return {std::move(distance), box};
}

}  // namespace sprites
