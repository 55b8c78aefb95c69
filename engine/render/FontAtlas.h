#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A TrueType font baked once into an atlas (Latin-1: ASCII and the accented letters), drawn at
// any size by scaling. The atlas also holds a solid white block, so plain rectangles and text
// share one texture and one draw call. Single lines; no kerning.
class FontAtlas {
 public:
  // One glyph placed on screen: pixel corners (y up) and atlas coordinates.
  struct Quad {
    Vec2 min, max;
    Vec2 uvMin, uvMax;
  };

  // The atlas's pixels: one coverage byte each (white drawn that opaque), rows from the top.
  struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> values;
  };

  // Null with `error` set when the file cannot be read or is not a usable font.
  static std::optional<FontAtlas> load(const std::filesystem::path& file, std::string& error);

  const Coverage& atlas() const { return atlas_; }
  // Once the atlas is on the GPU its pixels are not needed: layout and measuring keep working.
  void dropAtlasPixels() { atlas_ = Coverage(); }
  Vec2 whiteUv() const { return whiteUv_; }

  // Width in pixels of `utf8` drawn `pixelHeight` tall.
  float measure(std::string_view utf8, float pixelHeight) const;
  // Distance from the baseline up to the top of the tallest letters, at that height.
  float ascent(float pixelHeight) const { return ascent_ * pixelHeight / kBakeHeight; }
  // Calls `emit` for each visible glyph of `utf8` with its baseline starting at `origin`.
  void layout(std::string_view utf8, Vec2 origin, float pixelHeight,
              const std::function<void(const Quad&)>& emit) const;

 private:
  static constexpr float kBakeHeight = 40;
  struct Glyph {
    Vec2 offsetMin, offsetMax;  // from the pen at the baked size, y down
    Vec2 uvMin, uvMax;
    float advance = 0;
    bool ink = false;  // false for spaces and glyphs the font lacks
  };
  FontAtlas() = default;
  const Glyph& glyph(char32_t c) const;

  Coverage atlas_;
  Vec2 whiteUv_{0, 0};
  float ascent_ = 0;
  std::vector<Glyph> glyphs_;  // index = code point, 0..255; missing ones have zero size
};

}  // namespace engine
