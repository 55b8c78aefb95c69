/*
 * Bakes a font's glyphs into one coverage image and lays out text from the recorded metrics. load
 * packs the glyphs below a few solid rows, then stores each one's offsets, atlas coordinates and
 * advance at the baked size. measure and layout decode UTF-8, look glyphs up the same way and
 * scale by the requested height, so measured widths match what is drawn.
 */
#include "engine/render/FontAtlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <utility>

#include "engine/core/ReadFile.h"

namespace engine {
namespace {

constexpr int kAtlasSize = 1024;
constexpr int kWhiteRows = 4;  // solid rows above the glyphs
// Font files of many scripts reach tens of megabytes; ours is far smaller.
constexpr std::uintmax_t kFontFileLimit = std::uintmax_t{64} << 20;
constexpr int kFirst = 32, kLast = 255;
constexpr char32_t kReplacement = '?';

// Decodes one UTF-8 sequence at `i` and moves past it; broken input reads as U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload bits. For C3 A9, extra is 1, C3 & 1F gives 3, and (3 <<
  // 6) | 29 is E9, the letter é.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is decoded next as a lead of its own.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (byte(i++) & 0x3F);
  }
  return c;
}

}  // namespace

std::optional<FontAtlas> FontAtlas::load(const std::filesystem::path& file, std::string& error) {
  std::vector<unsigned char> data;
  try {
    const std::string bytes = readFileWhole(file, kFontFileLimit);
    data.assign(bytes.begin(), bytes.end());
  } catch (const FileReadError& e) {
    error = e.missing() ? file.string() + ": cannot be read" : e.what();
    return std::nullopt;
  }
  // info keeps pointing into data, which must outlive its last use below.
  stbtt_fontinfo info;
  if (data.size() < 12 || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 ||
      stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
    error = file.string() + ": not a TrueType font";
    return std::nullopt;
  }

  constexpr int kHeight = kAtlasSize + kWhiteRows;
  std::vector<unsigned char> coverage(static_cast<size_t>(kAtlasSize) * kHeight, 0);
  std::fill_n(coverage.begin(), static_cast<size_t>(kAtlasSize) * kWhiteRows, 255);
  std::vector<stbtt_packedchar> packed(kLast - kFirst + 1);
  stbtt_pack_context pack;
  // The packer sees only the part below the white rows, so its coordinates need toAtlasV.
  unsigned char* glyphArea = coverage.data() + static_cast<size_t>(kAtlasSize) * kWhiteRows;
  if (stbtt_PackBegin(&pack, glyphArea, kAtlasSize, kAtlasSize, kAtlasSize, 2, nullptr) == 0) {
    error = file.string() + ": cannot start the glyph atlas";
    return std::nullopt;
  }
  // Must precede packing, which rasterises at this density.
  stbtt_PackSetOversampling(&pack, 2, 2);
  const int ok = stbtt_PackFontRange(&pack, data.data(), 0, kBakeHeight, kFirst,
                                     static_cast<int>(packed.size()), packed.data());
  // Ends the packing before ok is tested, so the failure path releases it too.
  stbtt_PackEnd(&pack);
  if (ok == 0) {
    error = file.string() + ": glyphs do not fit the atlas";
    return std::nullopt;
  }

  FontAtlas font;
  font.atlas_ = {kAtlasSize, kHeight, std::move(coverage)};
  // The middle of the white block, two rows down, keeps texture filtering away from the glyphs.
  font.whiteUv_ = {0.5f, (kWhiteRows * 0.5f) / kHeight};
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font.ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakeHeight);

  // Indexed directly by code point; slots below kFirst stay unused because glyph() redirects them.
  font.glyphs_.resize(kLast + 1);
  // Shifts for the white rows: t = 0 becomes 4/1028 and t = 1 stays 1.
  const auto toAtlasV = [](float t) {
    return (t * kAtlasSize + kWhiteRows) / static_cast<float>(kHeight);
  };
  std::vector<int> missing;
  for (int c = kFirst; c <= kLast; ++c) {
    float x = 0, y = 0;
    stbtt_aligned_quad q;
    // x starts at 0 and is moved on by the call, so afterwards it holds the advance.
    stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, c - kFirst, &x, &y, &q, 0);
    const int index = stbtt_FindGlyphIndex(&info, c);
    const bool ink = index != 0 && stbtt_IsGlyphEmpty(&info, index) == 0;
    font.glyphs_[c] = {
        {q.x0, q.y0}, {q.x1, q.y1}, {q.s0, toAtlasV(q.t0)}, {q.s1, toAtlasV(q.t1)}, x, ink};
    if (index == 0) missing.push_back(c);
  }
  // Waits until the loop is done, since '?' is code 63 and its slot is not filled when lower codes
  // are handled.
  for (const int c : missing)  // control codes and letters the font lacks
    font.glyphs_[c] = font.glyphs_[kReplacement];
  return font;
}

const FontAtlas::Glyph& FontAtlas::glyph(char32_t c) const {
  // U+FFFD from broken input also lands here and shows as '?'.
  if (c < static_cast<char32_t>(kFirst) || c >= glyphs_.size()) c = kReplacement;
  return glyphs_[c];
}

float FontAtlas::measure(std::string_view utf8, float pixelHeight) const {
  float width = 0;
  for (size_t i = 0; i < utf8.size();)
    width += glyph(nextCodePoint(utf8, i)).advance;
  return width * pixelHeight / kBakeHeight;
}

void FontAtlas::layout(std::string_view utf8, Vec2 origin, float pixelHeight,
                       const std::function<void(const Quad&)>& emit) const {
  const float scale = pixelHeight / kBakeHeight;
  float pen = origin.x;
  for (size_t i = 0; i < utf8.size();) {
    const Glyph& g = glyph(nextCodePoint(utf8, i));
    if (g.ink) {
      // Glyph offsets run down from the baseline; the screen runs up.
      emit({{pen + g.offsetMin.x * scale, origin.y - g.offsetMax.y * scale},
            {pen + g.offsetMax.x * scale, origin.y - g.offsetMin.y * scale},
            {g.uvMin.x, g.uvMax.y},
            {g.uvMax.x, g.uvMin.y}});
    }
    // Advances without ink too, which gives spaces their width.
    pen += g.advance * scale;
  }
}

}  // namespace engine
