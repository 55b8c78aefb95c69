/*
 * Writes generated pictures to PNG files in a temporary folder, reads them back and compares size
 * and RGBA bytes, then checks the error text of writes that must fail.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/render/Bitmap.h"
#include "support/TempDir.h"

namespace {

// Noise, flat runs and gradients: rows that take each filter, and more compressed bytes than
// one data chunk holds.
engine::Bitmap picture(int width, int height) {
  engine::Bitmap image(width, height);
  // A fixed seed gives the same noise on each run, so a failure repeats.
  std::mt19937 random(7);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = image.pixel(x, y);
      // Rows cycle through four patterns. At 320x240 the 60 noise rows alone carry 320 * 60 * 4 =
      // 76800 bytes that barely compress; the casts wrap values past 255.
      const int band = y % 4;
      for (int c = 0; c < 4; ++c)
        p[c] = band == 0   ? static_cast<uint8_t>(random())
               : band == 1 ? static_cast<uint8_t>(40 * c)
               : band == 2 ? static_cast<uint8_t>(x + c)
                           : static_cast<uint8_t>(x * y + c * 3);
    }
  return image;
}

TEST(PngWriterTest, PicturesReadBackPixelForPixel) {
  testing_support::TempDir dir{"route62-png"};
  for (const auto& [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{320, 240}}) {
    const engine::Bitmap image = picture(w, h);
    const auto file = dir.path() / "picture.png";
    std::string error;
    ASSERT_TRUE(engine::writePng(file, image, error)) << error;
    const auto read = engine::readPng(file);
    ASSERT_TRUE(read) << w << "x" << h;
    EXPECT_EQ(read->width, w);
    EXPECT_EQ(read->height, h);
    EXPECT_EQ(read->rgba, image.rgba) << w << "x" << h;
  }
}

TEST(PngWriterTest, AFileThatCannotBeWrittenSaysSo) {
  testing_support::TempDir dir{"route62-png"};
  std::string error;
  EXPECT_FALSE(engine::writePng(dir.path() / "absent" / "x.png", picture(2, 2), error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  // The string still holds the earlier message here, so the exact match also shows that it is
  // replaced.
  EXPECT_FALSE(engine::writePng(dir.path() / "x.png", engine::Bitmap(), error));
  EXPECT_EQ(error, "empty image");
}

}  // namespace
