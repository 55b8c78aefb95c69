/*
 * Draws line ribbons over a grey ground in an offscreen window and checks the pixels and the
 * renderer's counts. Each test adds lines to the scene, then drawWithLines() runs a frame, renders
 * the scene, lays the ribbons on top and reads the picture back. The ribbon renderer is given the
 * material table by pointer, so a test can change a look between two draws.
 */
#include "engine/render/RibbonRenderer.h"

#include "engine/core/LineRenderer.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Vec3;
using render_test::brightness;

class RibbonRendererTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ribbons_ = std::make_unique<engine::RibbonRenderer>();
    ribbons_->setMaterials(&materials);
    renderer().settings.shadowMapSize = 0;
    render_test::addVisual(engine(), "Ground", engine::Visual::Shape::Plane, {0, 0, 0},
                           {200, 0, 200}, {0.3f, 0.3f, 0.3f, 1});
    addCamera({0, 12, -10}, {0, 0, 8});
  }
  void TearDown() override {
    // Dropped before the base class closes the window, since GL objects must go while their
    // context is alive.
    ribbons_.reset();
    RenderTest::TearDown();
  }
  engine::LineRenderer& addLine(std::vector<Vec3> points) {
    auto& line = engine().createObject("Route").addComponent<engine::LineRenderer>();
    line.width = 2;
    line.heightOffset = 0.1f;
    line.color = {1, 0, 0, 1};
    line.setPositions(std::move(points));
    return line;
  }
  engine::Bitmap drawWithLines() {
    frame();
    renderer().render(engine(), window().width(), window().height());
    stats = ribbons_->render(engine(), window().width(), window().height());
    // Read before the swap, after which the back buffer's contents are undefined.
    engine::Bitmap image = engine::gl::readFramebuffer(window().width(), window().height());
    window().swap();
    return image;
  }

  engine::MaterialTable materials;
  engine::RibbonRenderer::FrameStats stats;

 private:
  std::unique_ptr<engine::RibbonRenderer> ribbons_;
};

TEST_F(RibbonRendererTest, DrawsTheLineOverTheGroundAndSkipsInactiveOnes) {
  engine::LineRenderer& line = addLine({{0, 0, 0}, {0, 0, 10}, {8, 0, 14}});
  addLine({{-6, 0, 0}, {-6, 0, 10}}).object().setActive(false);
  engine::Bitmap image = drawWithLines();
  EXPECT_EQ(stats.lines, 1);
  EXPECT_EQ(stats.drawCalls, 1);
  const uint8_t* on = pixelAt(image, {0, 0.1f, 5});
  EXPECT_GT(on[0], on[1] + 60);  // red, over grey ground
  // Sampled where the inactive line would lie: grey has nearly equal red and green, so a red
  // ribbon there would show.
  const uint8_t* off = pixelAt(image, {-6, 0, 5});
  EXPECT_LT(std::abs(off[0] - off[1]), 20);
  // Two lines of one look share the one call.
  addLine({{4, 0, 0}, {4, 0, 6}});
  drawWithLines();
  EXPECT_EQ(stats.lines, 2);
  EXPECT_EQ(stats.drawCalls, 1);
  // One point makes no ribbon, so only the other active line is left to count.
  line.setPositionCount(1);
  drawWithLines();
  EXPECT_EQ(stats.lines, 1);
}

TEST_F(RibbonRendererTest, TheMaterialsOffsetScrollsItsTextureAlongTheLine) {
  engine::LineRenderer& line = addLine({{0, 0, -2}, {0, 0, 14}});
  line.material = "Arrows";
  line.color = {1, 1, 1, 1};
  materials["Arrows"].tint = {1, 1, 1, 1};
  materials["Arrows"].texture = "arrows";
  std::vector<Vec3> points;
  // Eight samples from z 1 to 4.15, 0.3 off the centre line and at the ribbon's raised height.
  for (int i = 0; i < 8; ++i)
    points.push_back({0.3f, 0.1f, 1.0f + 0.45f * static_cast<float>(i)});
  engine::Bitmap image = drawWithLines();
  std::vector<int> before;
  for (const Vec3& p : points)
    before.push_back(brightness(pixelAt(image, p)));
  materials["Arrows"].textureOffset = {0.5f, 0};
  image = drawWithLines();
  int changed = 0;
  for (size_t i = 0; i < points.size(); ++i)
    if (std::abs(brightness(pixelAt(image, points[i])) - before[i]) > 120) ++changed;
  // Shifting by half a repeat can leave some samples on the same shade, so two of the eight
  // changing is enough.
  EXPECT_GE(changed, 2);
}

}  // namespace
