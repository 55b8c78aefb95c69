#include "engine/render/MinimapRenderer.h"

#include <cstdlib>

#include "engine/map/Minimap.h"
#include "engine/map/MinimapItem.h"
#include "engine/map/MinimapRoute.h"
#include "engine/nav/NavTestScene.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;
using Shape = engine::Visual::Shape;

// The widget's disc on the screen, bottom-left origin.
constexpr Vec2 kCentre{160, 120};
constexpr float kRadius = 100;
constexpr float kViewRadius = 50;  // metres: 2 pixels a metre

// A green ground with a red road along the world's z axis, a blue block 20 m along +x, the
// player's bus at the origin carrying the camera the map follows, and a highlighted stop far
// behind it along -z, out of view.
class MinimapRendererTest : public render_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    if (HasFatalFailure()) return;
    minimaps_.emplace(renderer(), *overlay_);
    ui_->setMinimapRenderer(&*minimaps_);

    renderer().settings.shadowMapSize = 0;
    render_test::addVisual(engine(), "Ground", Shape::Plane, {0, 0, 0}, {400, 0, 400},
                           {0.2f, 0.8f, 0.2f, 1});
    render_test::addVisual(engine(), "Road", Shape::Plane, {0, 0.05f, 0}, {8, 0, 400},
                           {0.9f, 0.1f, 0.1f, 1});
    render_test::addVisual(engine(), "Block", Shape::Box, {20, 1, 0}, {8, 2, 8},
                           {0.1f, 0.2f, 0.9f, 1});
    addCamera({0, 30, -60}, {0, 0, 0});

    bus_ = &engine().createObject("Bus");
    auto& arrow = bus_->addComponent<engine::MinimapItem>();
    arrow.size = 40;
    auto& view = engine().createObject("MinimapCamera", bus_);
    view.transform().setLocalPosition({0, 100, 0});
    auto& stop = engine().createObject("Stop");
    stop.transform().setPosition({0, 0, -200});
    auto& marker = stop.addComponent<engine::MinimapItem>();
    marker.color = {1, 0, 1, 1};
    marker.highlighted = true;

    auto& widget = engine().createObject("Minimap");
    auto& rect = widget.addComponent<engine::RectTransform>();
    rect.anchorAt({0, 0});
    rect.pivot = {0, 0};
    rect.anchoredPosition = kCentre - Vec2(kRadius);
    rect.sizeDelta = Vec2(2 * kRadius);
    widget.addComponent<engine::Image>().color = {1, 1, 1, 0};  // the frame, clear here
    map_ = &widget.addComponent<engine::Minimap>();
    map_->viewRadius = kViewRadius;
    map_->follow(&view);
  }
  void TearDown() override {
    ui_.reset();
    minimaps_.reset();
    UiTest::TearDown();
  }

  // `offset` in screen pixels from the disc's centre.
  static const uint8_t* at(const engine::Bitmap& image, Vec2 offset) {
    const Vec2 p = kCentre + offset;
    return image.pixel(static_cast<int>(p.x), image.height - 1 - static_cast<int>(p.y));
  }

  engine::SceneObject* bus_ = nullptr;
  engine::Minimap* map_ = nullptr;
  std::optional<engine::MinimapRenderer> minimaps_;
};

bool red(const uint8_t* p) {
  return p[0] > 2 * p[1] && p[0] > 2 * p[2];
}
bool green(const uint8_t* p) {
  return p[1] > 2 * p[0] && p[1] > 2 * p[2];
}
bool blue(const uint8_t* p) {
  return p[2] > 2 * p[0] && p[2] > 2 * p[1];
}
bool magenta(const uint8_t* p) {
  return p[0] > 200 && p[2] > 200 && p[1] < 80;
}
bool white(const uint8_t* p) {
  return p[0] > 220 && p[1] > 220 && p[2] > 220;
}

// The map turns so that the way the bus faces is up: the road, the block and the stop pinned to
// the edge move round the disc with it, while the bus's arrow keeps pointing up.
TEST_F(MinimapRendererTest, TheWorldFromAboveTurnsWithTheHeading) {
  struct Case {
    float yaw;                             // the bus's heading
    Vec2 road, ground, block, stopOnEdge;  // screen offsets from the centre
  };
  const float edge = kRadius - 12;  // a highlighted item's half size inside the edge
  for (const Case& c : {Case{0, {0, 60}, {60, 0}, {40, 0}, {0, -edge}},
                        Case{90, {60, 0}, {0, 60}, {0, 40}, {edge, 0}},
                        Case{180, {0, 60}, {-60, 0}, {-40, 0}, {0, edge}}}) {
    SCOPED_TRACE(c.yaw);
    bus_->transform().setEulerAngles({0, c.yaw, 0});
    const auto image = drawUi();
    EXPECT_TRUE(red(at(image, c.road))) << "road";
    EXPECT_TRUE(red(at(image, -c.road))) << "road";
    EXPECT_TRUE(green(at(image, c.ground))) << "ground";
    EXPECT_TRUE(blue(at(image, c.block))) << "block";
    EXPECT_FALSE(blue(at(image, -c.block))) << "the block's mirror image";
    EXPECT_TRUE(magenta(at(image, c.stopOnEdge))) << "pinned stop";
    EXPECT_TRUE(white(at(image, {0, 14}))) << "arrow's tip up";
    EXPECT_FALSE(white(at(image, {0, -14}))) << "arrow's notched tail";
  }
}

// Outside the disc the frame is what it is without the map, though the route runs on past the
// edge; a widget drawn after the map covers it.
TEST_F(MinimapRendererTest, NothingShowsOutsideTheDiscAndLaterWidgetsCoverIt) {
  nav_test::addGround(engine(), 0, 0, 400, 400, "Yard");
  auto& route = engine().createObject("Route").addComponent<engine::MinimapRoute>();
  route.color = {0, 1, 1, 1};
  route.width = 6;
  route.setStartPoint(bus_);
  route.setDestinationPoint(engine().findAny("Stop"));
  route.calculateAndShow();
  auto& cover = engine().createObject("Cover");
  auto& rect = cover.addComponent<engine::RectTransform>();
  rect.anchorAt({0, 0});
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = kCentre + Vec2(0, -50);
  rect.sizeDelta = {10, 10};
  cover.addComponent<engine::Image>().color = {1, 1, 0, 1};

  const auto withMap = drawUi();
  map_->setEnabled(false);
  const auto without = drawUi();
  int inside = 0, outsideChanged = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const Vec2 offset = Vec2(x, y) + 0.5f - kCentre;
      const uint8_t* a = at(withMap, offset);
      const uint8_t* b = at(without, offset);
      const bool same = a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
      if (glm::length(offset) > kRadius + 1)
        outsideChanged += same ? 0 : 1;
      else if (glm::length(offset) < kRadius - 1)
        inside += same ? 0 : 1;
    }
  EXPECT_EQ(outsideChanged, 0);
  EXPECT_GT(inside, 15000);  // of the disc's 31000 pixels: a map drew there
  const uint8_t* line = at(withMap, {0, -30});
  EXPECT_TRUE(line[0] < 40 && line[1] > 200 && line[2] > 200) << "the route";
  const uint8_t* covered = at(withMap, {0, -50});
  EXPECT_TRUE(covered[0] > 220 && covered[1] > 220 && covered[2] < 40) << "the cover on top";
}

// Away from every shape the disc shows the map's dark ground, both when its picture is drawn and
// in the frames that keep it.
TEST_F(MinimapRendererTest, WhereNoShapeLiesTheDiscShowsTheGround) {
  bus_->transform().setPosition({2000, 0, 2000});  // far past the ground
  renderer().settings.mapRefreshFrames = 4;
  const auto ground = [](const uint8_t* p) {
    return std::abs(p[0] - 41) <= 3 && std::abs(p[1] - 56) <= 3 && std::abs(p[2] - 43) <= 3;
  };
  for (const char* frame : {"drawn", "kept"}) {
    const auto image = drawUi();
    for (const Vec2 offset : {Vec2{50, 30}, Vec2{-50, 30}, Vec2{0, 90}, Vec2{-90, 0}}) {
      const uint8_t* p = at(image, offset);
      EXPECT_TRUE(ground(p)) << frame << " at " << offset.x << "," << offset.y << ": " << int{p[0]}
                             << " " << int{p[1]} << " " << int{p[2]};
    }
  }
}

}  // namespace
