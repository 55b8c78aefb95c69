#include "engine/render/UiRenderer.h"

#include "engine/render/Overlay2D.h"
#include "engine/render/RenderFixture.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace {

using engine::Color;
using engine::Vec2;

class UiRendererTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    std::string error;
    font_ = engine::FontAtlas::load(ROUTE62_CONTENT_DIR "/fonts/DejaVuSans.ttf", error);
    ASSERT_TRUE(font_) << error;
    overlay_.emplace(*font_);
    ui_.emplace(*overlay_);
  }
  void TearDown() override {
    ui_.reset();
    overlay_.reset();
    RenderTest::TearDown();
  }

  // An element of `size` with its bottom-left corner at `at` on the screen (or in its parent).
  template <class G>
  G& element(const char* name, Vec2 at, Vec2 size, Color color,
             engine::SceneObject* parent = nullptr) {
    auto& o = engine().createObject(name, parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    rect.anchorAt({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = at;
    rect.sizeDelta = size;
    G& g = o.addComponent<G>();
    g.color = color;
    return g;
  }

  engine::Bitmap drawUi() {
    frame();
    renderer().render(engine(), kWidth, kHeight);
    overlay_->begin(kWidth, kHeight);
    ui_->draw(engine());
    overlay_->end();
    return engine::gl::readFramebuffer(kWidth, kHeight);
  }
  static const uint8_t* at(const engine::Bitmap& image, int x, int y) {
    return image.pixel(x, image.height - 1 - y);
  }

  std::optional<engine::FontAtlas> font_;
  std::optional<engine::Overlay2D> overlay_;
  std::optional<engine::UiRenderer> ui_;
};

TEST_F(UiRendererTest, ImagesDrawInHierarchyOrderFadedByTheirGroups) {
  auto& panel = element<engine::Image>("Panel", {20, 20}, {200, 150}, {0, 0, 1, 1});
  element<engine::Image>("Badge", {10, 10}, {40, 40}, {1, 0, 0, 1}, &panel.object());
  auto& faded = element<engine::Image>("Faded", {250, 20}, {50, 50}, {1, 1, 1, 1});
  faded.object().addComponent<engine::OpacityGroup>().setAlpha(0.5f);
  auto& hidden = element<engine::Image>("Hidden", {250, 150}, {50, 50}, {1, 0, 0, 1});
  hidden.object().setActive(false);
  auto& off = element<engine::Image>("Off", {250, 100}, {20, 20}, {1, 0, 0, 1});
  off.setEnabled(false);

  const auto image = drawUi();
  EXPECT_EQ(at(image, 100, 100)[2], 255);  // the panel
  EXPECT_EQ(at(image, 40, 40)[0], 255);    // its child on top
  EXPECT_EQ(at(image, 40, 40)[2], 0);
  const Color sky = renderer().settings.sky;
  EXPECT_NEAR(at(image, 275, 45)[0], (1 + sky.r) / 2 * 255, 2);  // half over the sky
  EXPECT_NEAR(at(image, 275, 175)[0], sky.r * 255, 2);
  EXPECT_NEAR(at(image, 255, 105)[0], sky.r * 255, 2);
}

TEST_F(UiRendererTest, FilledImagesShowTheirFillAmount) {
  auto& bar = element<engine::Image>("Fuel", {20, 100}, {200, 20}, {0, 1, 0, 1});
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  bar.setFillAmount(0.25f);
  const auto image = drawUi();
  EXPECT_EQ(at(image, 30, 110)[1], 255);
  EXPECT_LT(at(image, 100, 110)[1], 255);  // past the quarter: sky
}

TEST_F(UiRendererTest, ReadableTexturesShowTheirPixels) {
  // Left half red, right half blue; pixel rows count from the bottom.
  std::vector<Color> pixels;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      pixels.push_back(x == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
  auto& picture = element<engine::Image>("Picture", {0, 0}, {100, 100}, {1, 1, 1, 1});
  picture.sprite = std::make_shared<engine::Sprite>(
      "split", std::make_shared<engine::Texture>("split", 2, 2, pixels));
  const auto image = drawUi();
  EXPECT_GT(at(image, 10, 50)[0], 200);
  EXPECT_GT(at(image, 90, 50)[2], 200);
}

TEST_F(UiRendererTest, TextIsCentredInItsRectangle) {
  element<engine::Image>("Back", {0, 0}, {320, 240}, {0, 0, 0, 1});
  auto& label = element<engine::Text>("Coins", {60, 100}, {200, 40}, {1, 1, 1, 1});
  label.text = "1250";
  label.fontSize = 24;
  const auto image = drawUi();
  int minX = kWidth, maxX = 0, minY = kHeight, maxY = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (at(image, x, y)[0] > 128) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  ASSERT_LT(minX, maxX) << "no text drawn";
  EXPECT_NEAR((minX + maxX) / 2.0, 160, 3);
  EXPECT_NEAR((minY + maxY) / 2.0, 120, 3);
  EXPECT_GE(minY, 100);
  EXPECT_LE(maxY, 140);
}

}  // namespace
