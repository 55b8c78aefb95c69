#include "engine/render/Overlay2D.h"

#include "engine/render/RenderFixture.h"
#include "engine/render/Textures.h"
#include "support/TempDir.h"

namespace {

using engine::Color;

class Overlay2DTest : public render_test::OverlayTest {
 protected:
  // Draws the sky (no camera) with the overlay on top; rows of the result run from the top.
  template <class Fn>
  engine::Bitmap drawOverlay(Fn&& fn) {
    renderer().render(engine(), kWidth, kHeight);
    overlay_->begin(kWidth, kHeight);
    fn(*overlay_);
    overlay_->end();
    return engine::gl::readFramebuffer(kWidth, kHeight);
  }
};

TEST_F(Overlay2DTest, RectanglesLandOnTheirPixelsAndBlend) {
  const auto image = drawOverlay([](engine::Overlay2D& o) {
    o.rect({10, 20, 50, 30}, {1, 0, 0, 1});
    o.rect({30, 20, 50, 30}, {0, 0, 1, 0.5f});  // half over the red one
  });
  const uint8_t* red = at(image, 15, 25);
  EXPECT_EQ(red[0], 255);
  EXPECT_EQ(red[2], 0);
  const uint8_t* mixed = at(image, 45, 40);
  EXPECT_NEAR(mixed[0], 128, 2);
  EXPECT_NEAR(mixed[2], 128, 2);
  const uint8_t* skyOnly = at(image, 15, 55);  // just above the red one
  EXPECT_NEAR(skyOnly[0], renderer().settings.sky.r * 255, 2);
  EXPECT_EQ(overlay_->drawCalls(), 1);
}

TEST_F(Overlay2DTest, TextInksInsideItsBoxOnly) {
  const float height = 32;
  const engine::Vec2 origin{20, 100};
  const float width = font_->measure("HUD 62", height);
  const auto image = drawOverlay([&](engine::Overlay2D& o) {
    o.rect({0, 0, 320, 240}, {0, 0, 0, 1});
    o.text("HUD 62", origin, height, {1, 1, 1, 1});
  });
  int inside = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      const bool inBox = fx >= origin.x - 1 && fx <= origin.x + width + 1 && fy >= origin.y - 1 &&
                         fy <= origin.y + font_->ascent(height) + 1;
      if (at(image, x, y)[0] > 128) ++(inBox ? inside : outside);
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(overlay_->drawCalls(), 1);  // the backdrop and the text share the atlas
}

TEST_F(Overlay2DTest, ImagesOfOtherTexturesStartNewBatches) {
  const GLuint texture = engine::gl::uploadTexture(*engine::builtinTexture("white"));
  const auto image = drawOverlay([&](engine::Overlay2D& o) {
    o.rect({0, 0, 10, 10}, {1, 0, 0, 1});
    o.image({100, 100, 20, 20}, texture, {0, 0}, {1, 1}, {0, 1, 0, 1});
    o.text("x", {200, 200}, 16, {1, 1, 1, 1});
  });
  EXPECT_EQ(overlay_->drawCalls(), 3);
  EXPECT_EQ(at(image, 110, 110)[1], 255);
  EXPECT_EQ(at(image, 110, 110)[0], 0);
  glDeleteTextures(1, &texture);
}

}  // namespace

namespace {

// A screenshot read band by band into its file holds the same pixels as the whole picture read
// at once, rows from the top (the frame is taller than one band and not a whole number of them).
TEST_F(Overlay2DTest, AFramebufferWrittenByBandsIsTheWholePicture) {
  const auto image = drawOverlay([](engine::Overlay2D& o) {
    o.rect({0, 0, 20, 7}, {1, 0, 0, 1});
    o.rect({5, 33, 30, 40}, {0, 1, 0, 1});
    o.text("Band", {40, 20}, 24, {1, 1, 1, 1});
  });
  testing_support::TempDir dir{"route62-shot"};
  std::string error;
  ASSERT_TRUE(engine::gl::writeFramebufferPng(kWidth, kHeight, dir.path() / "shot.png", error))
      << error;
  const auto read = engine::readPng(dir.path() / "shot.png");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->rgba, image.rgba);
}

}  // namespace
