/*
 * Draws small UI trees into a bitmap and checks the colour of single pixels, named in the same
 * coordinates as the elements, from the bottom-left corner. A test places its elements through one
 * helper, draws a frame and samples points well inside the areas it cares about; one test also
 * asks which element a pointer would hit. A change made to a component between two draws has to
 * show in the next one. A second fixture paints pictures into a temporary folder and hands that
 * folder to the engine's resources, so that sprites can be found by name alone.
 */
#include "engine/render/UiRenderer.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/render/Overlay2D.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "engine/ui/Texture.h"

namespace {

using engine::Color;
using engine::Vec2;

class UiRendererTest : public render_test::UiTest {
 protected:
  // An element of `size` with its bottom-left corner at `at` on the screen (or in its parent).
  template <class G>
  G& element(const char* name, Vec2 at, Vec2 size, Color color,
             engine::SceneObject* parent = nullptr) {
    // Anchor and pivot both sit in the bottom-left corner, so anchoredPosition is that corner
    // itself and sizeDelta the whole size. The tests work out their sample points from this.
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
};

TEST_F(UiRendererTest, ImagesDrawInHierarchyOrderFadedByTheirGroups) {
  auto& panel = element<engine::Image>("Panel", {20, 20}, {200, 150}, {0, 0, 1, 1});
  // Ten in from the panel's corner puts the badge at 30 to 70 on the screen, so the sample at (40,
  // 40) lies inside both and shows which is drawn later.
  element<engine::Image>("Badge", {10, 10}, {40, 40}, {1, 0, 0, 1}, &panel.object());
  auto& faded = element<engine::Image>("Faded", {250, 20}, {50, 50}, {1, 1, 1, 1});
  faded.object().addComponent<engine::OpacityGroup>().setAlpha(0.5f);
  // Two ways to hide an element: the whole object inactive here, only the Image disabled below.
  // Both must leave plain sky.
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

// A marker pinned to the world, made after the panel it overlaps, stays under it: for the eye
// and for the pointer.
TEST_F(UiRendererTest, ALowerDrawLayerLiesUnderEarlierElements) {
  auto& panel = element<engine::Image>("Panel", {20, 20}, {200, 150}, {0, 0, 1, 1});
  engine::SceneObject& world = engine().createObject("Stop");
  auto& marker = element<engine::Image>("Marker", {40, 40}, {40, 40}, {1, 0, 0, 1}, &world);
  // Made after the panel, the marker would cover it; the layer alone puts it underneath. It spans
  // 40 to 80, all of it inside the panel.
  marker.object().getComponent<engine::RectTransform>()->drawLayer = -1;
  // The child sets no layer of its own. It covers 45 to 55, so green at (50, 50) would mean that
  // it was drawn over the panel apart from its parent.
  element<engine::Image>("Mark", {5, 5}, {10, 10}, {0, 1, 0, 1}, &marker.object());

  const auto image = drawUi();
  EXPECT_EQ(at(image, 60, 60)[2], 255) << "the panel over the marker";
  EXPECT_EQ(at(image, 60, 60)[0], 0);
  EXPECT_EQ(at(image, 50, 50)[1], 0) << "the marker's child keeps its layer";
  // The hit test has to agree with the drawing: the element seen at a point is the one that gets
  // the pointer.
  EXPECT_EQ(engine::raycastAt(engine(), {60, 60}), &panel);

  marker.object().getComponent<engine::RectTransform>()->drawLayer = 0;
  EXPECT_EQ(at(drawUi(), 60, 60)[0], 255) << "made later, on top within one layer";
  EXPECT_EQ(engine::raycastAt(engine(), {60, 60}), &marker);
}

TEST_F(UiRendererTest, FilledImagesShowTheirFillAmount) {
  auto& bar = element<engine::Image>("Fuel", {20, 100}, {200, 20}, {0, 1, 0, 1});
  bar.type = engine::Image::Type::Filled;
  bar.fillMethod = engine::Image::FillMethod::Horizontal;
  // A quarter of 200 is 50, so the bar shows from x = 20 to 70: the sample at 30 is inside it and
  // the one at 100 beyond.
  bar.setFillAmount(0.25f);
  const auto image = drawUi();
  EXPECT_EQ(at(image, 30, 110)[1], 255);
  EXPECT_LT(at(image, 100, 110)[1], 255);  // past the quarter: sky
}

TEST_F(UiRendererTest, ReadableTexturesShowTheirPixels) {
  // Left half red, right half blue; pixel rows count from the bottom.
  std::vector<Color> pixels;
  // Both rows are alike, so this checks left against right and does not depend on the row order.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      pixels.push_back(x == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
  auto& picture = element<engine::Image>("Picture", {0, 0}, {100, 100}, {1, 1, 1, 1});
  picture.sprite = std::make_shared<engine::Sprite>(
      "split", std::make_shared<engine::Texture>("split", 2, 2, pixels));
  const auto image = drawUi();
  // The samples keep well away from the seam at x = 50, where scaling the picture up may mix the
  // two colours.
  EXPECT_GT(at(image, 10, 50)[0], 200);
  EXPECT_GT(at(image, 90, 50)[2], 200);
}

TEST_F(UiRendererTest, TextIsCentredInItsRectangle) {
  // Black behind white text, so that a red value over 128 can only come from a glyph.
  element<engine::Image>("Back", {0, 0}, {320, 240}, {0, 0, 0, 1});
  auto& label = element<engine::Text>("Coins", {60, 100}, {200, 40}, {1, 1, 1, 1});
  label.text = "1250";
  label.fontSize = 24;
  const auto image = drawUi();
  // The bounds start inside out. If no pixel is bright, minX stays at kWidth and maxX at 0, and
  // the assertion below stops the test before the averages are used.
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
  // The rectangle runs from 60 to 260 and from 100 to 140, so its centre is (160, 120). Glyphs do
  // not fill their boxes evenly, hence the tolerance of three pixels.
  EXPECT_NEAR((minX + maxX) / 2.0, 160, 3);
  EXPECT_NEAR((minY + maxY) / 2.0, 120, 3);
  EXPECT_GE(minY, 100);
  EXPECT_LE(maxY, 140);
}

// A sprite folder with pictures painted here: "split" (left half red, right half blue) and
// "frame" (a red border two pixels wide round blue, sliced at two pixels).
class SpriteFolderTest : public UiRendererTest {
 protected:
  void SetUp() override {
    UiRendererTest::SetUp();
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("r62-sprites-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    engine::Bitmap split(2, 2), frame(8, 8);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 2; ++x)
        paint(split, x, y, x == 0 ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Columns and rows 0, 1, 6 and 7 are red, leaving a blue square of 4 by 4 in the middle.
        const bool border = x < 2 || y < 2 || x > 5 || y > 5;
        paint(frame, x, y, border ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
      }
    std::string error;
    ASSERT_TRUE(engine::writePng(dir_ / "split.png", split, error)) << error;
    ASSERT_TRUE(engine::writePng(dir_ / "frame.png", frame, error)) << error;
    // The unnamed stream closes at the end of this statement, so the recipes are complete on disk
    // before the folder is handed over.
    std::ofstream(dir_ / "recipes.json") << R"({"sprites": {"frame": {"slice": 2}}})";
    engine().service<engine::Resources>().setSpriteFolder(dir_);
  }
  void TearDown() override {
    UiRendererTest::TearDown();
    // The pictures stay on disk until the base fixture has finished its own teardown.
    std::filesystem::remove_all(dir_);
  }
  // Writes one opaque pixel; the colour's alpha is ignored. Channels must lie from 0 to 1, as they
  // are scaled to bytes without clamping.
  static void paint(engine::Bitmap& b, int x, int y, Color c) {
    uint8_t* p = b.pixel(x, y);
    p[0] = static_cast<uint8_t>(c.r * 255);
    p[1] = static_cast<uint8_t>(c.g * 255);
    p[2] = static_cast<uint8_t>(c.b * 255);
    p[3] = 255;
  }
  // The sprite gets only a name and no texture, so its picture has to come from the folder. White
  // as the image's colour leaves the picture's own colours unchanged.
  engine::Image& named(const char* object, const char* sprite, Vec2 at, Vec2 size) {
    auto& image = element<engine::Image>(object, at, size, {1, 1, 1, 1});
    image.sprite = std::make_shared<engine::Sprite>(sprite);
    return image;
  }

  std::filesystem::path dir_;
};

TEST_F(SpriteFolderTest, BordersAndDensitiesOutOfRangeSliceNothingAndSaySo) {
  // 1e300 and 1e39 are valid JSON numbers but too large for a float. One bad entry is enough to
  // refuse a list of four, and a density of zero is refused too.
  for (const char* recipe : {R"({"slice": 1e300})", R"({"slice": [1, 2, 3, 1e39]})",
                             R"({"density": 1e300})", R"({"slice": -1})", R"({"density": 0})"}) {
    std::ofstream(dir_ / "recipes.json", std::ios::trunc)
        << R"({"sprites": {"frame": )" << recipe << "}}";
    // Cleared for each recipe, or the message from an earlier one would satisfy the check.
    log().clear();
    // Nothing is asked of the folder afterwards: the constructor itself reads the recipes and
    // reports the fault.
    const engine::SpriteFolder folder(dir_, engine().log());
    EXPECT_TRUE(log().mentions("sprites.frame: slice or density is not a number from 0 to 4096"))
        << recipe;
  }
}

TEST_F(SpriteFolderTest, ASpriteWithoutATextureShowsItsPictureByName) {
  named("Picture", "split", {0, 0}, {100, 100});
  const auto image = drawUi();
  EXPECT_GT(at(image, 10, 50)[0], 200);
  EXPECT_LT(at(image, 10, 50)[2], 50);
  EXPECT_GT(at(image, 90, 50)[2], 200);
}

TEST_F(SpriteFolderTest, SlicedPicturesKeepTheirBordersAndStretchTheMiddle) {
  named("Sliced", "frame", {0, 0}, {200, 100}).type = engine::Image::Type::Sliced;
  // Stretched whole, 8 pixels become 200, a factor of 25, so the two-pixel border grows to 50.
  // That is why x = 30 is red here, while x = 20 is already blue in the sliced image.
  named("Simple", "frame", {0, 120}, {200, 100});
  const auto image = drawUi();
  EXPECT_GT(at(image, 0, 50)[0], 200);   // the border stays two pixels wide
  EXPECT_GT(at(image, 20, 50)[2], 200);  // the middle starts right after it
  EXPECT_GT(at(image, 100, 1)[0], 200);  // along the bottom too
  EXPECT_GT(at(image, 100, 20)[2], 200);
  EXPECT_GT(at(image, 30, 170)[0], 200);  // stretched whole, the border is a quarter wide
}

TEST_F(SpriteFolderTest, AMissingPictureDrawsPlainAndIsReportedOnce) {
  named("Lost", "no_such_picture", {0, 0}, {100, 100});
  // Drawn twice, so that a report made in each frame would be counted twice.
  drawUi();
  const auto image = drawUi();
  EXPECT_EQ(at(image, 50, 50)[0], 255);
  EXPECT_EQ(at(image, 50, 50)[2], 255);
  int reports = 0;
  for (const auto& line : engine().log().lines())
    if (line.text.find("no_such_picture") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

TEST_F(UiRendererTest, ButtonsLookHoveredPressedAndDisabled) {
  auto& image = element<engine::Image>("Button", {0, 0}, {100, 100}, {1, 1, 1, 1});
  auto& button = image.object().addComponent<engine::Button>();
  auto& pointer = engine().service<engine::Pointer>();
  // Each call draws a new frame, so it shows the pointer and button as they were set just before.
  const auto red = [&] { return static_cast<int>(at(drawUi(), 50, 50)[0]); };
  // The button keeps its default looks, so a default Looks holds the colours to expect.
  const engine::Button::Looks looks;
  pointer.position = {200, 200};
  EXPECT_NEAR(red(), looks.normal.r * 255, 2);
  pointer.position = {50, 50};
  EXPECT_NEAR(red(), looks.hovered.r * 255, 2);
  pointer.primaryHeld = true;
  EXPECT_NEAR(red(), looks.pressed.r * 255, 2);
  pointer.primaryHeld = false;
  // The pointer still rests on the button, yet it has to come out clearly darker than the normal
  // look.
  button.interactable = false;
  EXPECT_LT(red(), looks.normal.r * 255 - 20);
}

}  // namespace
