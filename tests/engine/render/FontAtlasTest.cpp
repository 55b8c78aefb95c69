/*
 * Loads the game's real font once and checks its measuring, glyph layout, handling of odd text and
 * atlas pixels. The tests share that one read-only font; only the refusal test loads files of its
 * own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/render/FontAtlas.h"

namespace {

// Built on first use and kept for the rest of the run. A failed load throws, so the test that
// asked fails with the loader's message, and the next call tries again.
const engine::FontAtlas& font() {
  static const engine::FontAtlas f = [] {
    std::string error;
    auto loaded = engine::FontAtlas::load(ROUTE62_CONTENT_DIR "/fonts/DejaVuSans.ttf", error);
    if (!loaded) throw std::runtime_error(error);
    return std::move(*loaded);
  }();
  return f;
}

TEST(FontAtlasTest, MeasuresLinesInProportionToTheirHeight) {
  const float w20 = font().measure("Route 62", 20);
  EXPECT_GT(w20, 40);
  EXPECT_LT(w20, 120);
  // Width grows linearly with height, so twice the height gives twice the width.
  EXPECT_NEAR(font().measure("Route 62", 40), 2 * w20, 0.01f);
  EXPECT_EQ(font().measure("", 20), 0);
  EXPECT_GT(font().measure("WWW", 20), font().measure("iii", 20));
  EXPECT_GT(font().ascent(20), 10);
  EXPECT_LT(font().ascent(20), 20);
}

TEST(FontAtlasTest, LaysOutGlyphsLeftToRightOnTheBaseline) {
  std::vector<engine::FontAtlas::Quad> quads;
  font().layout("Ag j", {100, 50}, 20,
                [&](const engine::FontAtlas::Quad& q) { quads.push_back(q); });
  ASSERT_EQ(quads.size(), 3u);  // the space draws nothing
  // The pen starts at x 100; one pixel of slack allows for a glyph's edge reaching slightly left
  // of it.
  EXPECT_GE(quads[0].min.x, 99);
  EXPECT_LT(quads[0].max.x, quads[1].max.x);
  EXPECT_LT(quads[1].max.x, quads[2].min.x);
  EXPECT_NEAR(quads[0].min.y, 50, 1.5f);  // "A" stands on the baseline
  // A smaller y is lower here: the baseline is at 50 and the tail of "g" goes under 48.
  EXPECT_LT(quads[1].min.y, 48);          // "g" hangs below it
  EXPECT_GT(quads[0].max.y, 60);
  // Layout and measure must agree: the last glyph may end at most a pixel past the measured width.
  EXPECT_LE(quads.back().max.x, 100 + font().measure("Ag j", 20) + 1);
}

TEST(FontAtlasTest, AccentsAndBrokenUtf8) {
  // Latin-1 letters have their own glyphs; others and broken bytes read as "?".
  EXPECT_NE(font().measure("\xc3\xa9", 20), font().measure("?", 20));      // é
  // Three bytes make one character, so the width is that of a single "?", not three.
  EXPECT_EQ(font().measure("\xe2\x82\xac", 20), font().measure("?", 20));  // €
  // A lead byte with nothing after it must not make the reader run past the end of the text.
  EXPECT_EQ(font().measure("\xc3", 20), font().measure("?", 20));
  EXPECT_EQ(font().measure("\xff", 20), font().measure("?", 20));
  EXPECT_EQ(font().measure("\xc2\x85", 20), font().measure("?", 20));  // a C1 control code
}

// A missing file and a file with the wrong contents give different messages, each starting with
// the path.
TEST(FontAtlasTest, UnreadableFilesAreRefused) {
  std::string error;
  EXPECT_FALSE(engine::FontAtlas::load("/nonexistent.ttf", error));
  EXPECT_EQ(error, "/nonexistent.ttf: cannot be read");
  const auto junk = std::filesystem::temp_directory_path() / "route62-junk.ttf";
  std::ofstream(junk) << "this is not a font at all";
  EXPECT_FALSE(engine::FontAtlas::load(junk, error));
  EXPECT_EQ(error, junk.string() + ": not a TrueType font");
  std::filesystem::remove(junk);
}

}  // namespace

namespace {

// The atlas is coverage alone, one byte a pixel; the white point samples full coverage.
TEST(FontAtlasTest, TheAtlasIsOneCoverageByteAPixel) {
  const auto& atlas = font().atlas();
  ASSERT_GT(atlas.width, 0);
  ASSERT_EQ(atlas.values.size(), static_cast<size_t>(atlas.width) * atlas.height);
  const engine::Vec2 white = font().whiteUv();
  // Turns the 0 to 1 texture coordinate into a pixel column; the row is found likewise, and the
  // two index the atlas row by row.
  const auto x = static_cast<size_t>(white.x * static_cast<float>(atlas.width));
  const auto y = static_cast<size_t>(white.y * static_cast<float>(atlas.height));
  EXPECT_EQ(atlas.values[y * atlas.width + x], 255);
  // Values strictly between 0 and 255 are partly covered pixels, which a purely black and white
  // atlas would not have.
  EXPECT_GT(std::count_if(atlas.values.begin(), atlas.values.end(),
                          [](uint8_t v) { return v > 0 && v < 255; }),
            1000);  // glyph edges
}

}  // namespace
