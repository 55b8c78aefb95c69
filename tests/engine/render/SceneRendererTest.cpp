#include <utility>

#include "engine/core/Atmosphere.h"
#include "engine/core/Visual.h"
#include "engine/map/Minimap.h"
#include "engine/render/MaterialTable.h"
#include "engine/render/RenderFixture.h"

namespace {

using engine::Color;
using engine::Vec3;
using engine::Visual;
using render_test::brightness;

class SceneRendererTest : public render_test::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Sunlight from the -x side and above: top faces and -x faces lit, -z faces in the dark,
    // shadows falling towards +x.
    renderer().settings.sunDirection = {1, -1, 0};
  }

  Visual& add(const char* name, Visual::Shape shape, Vec3 position, Vec3 size, Color color) {
    return render_test::addVisual(engine(), name, shape, position, size, color);
  }
  void buildTestScene() { render_test::buildTestScene(engine()); }
};

// Shapes behind the camera are not sent to the main view, but the map, which looks down around
// the camera, still has them.
TEST_F(SceneRendererTest, ShapesOutOfViewAreNotDrawnButTheMapStillSeesThem) {
  addCamera({0, 2, 0}, {0, 2, 10});
  add("Ahead", Visual::Shape::Box, {0, 1, 10}, {2, 2, 2}, Color{1, 0, 0, 1});
  add("Behind", Visual::Shape::Box, {0, 1, -10}, {2, 2, 2}, Color{0, 1, 0, 1});
  draw();
  EXPECT_EQ(lastStats().visuals, 2);
  EXPECT_EQ(lastStats().shapesDrawn, 1);
  engine::SceneRenderer::TopDownView map;
  map.radius = 30;
  map.discCenter = {100, 100};
  map.discRadius = 80;
  EXPECT_EQ(renderer().renderTopDown(map).visuals, 2);
}

// The map leaves out shapes narrower than its smallest shape, in pixels of its disc.
TEST_F(SceneRendererTest, TheMapLeavesOutShapesNarrowerThanItsSmallest) {
  addCamera({0, 2, 0}, {0, 2, 10});
  add("Post", Visual::Shape::Box, {2, 1, 10}, {0.5f, 2, 0.5f}, Color{1, 0, 0, 1});  // 2.7 px
  add("House", Visual::Shape::Box, {-4, 1, 10}, {3, 2, 3}, Color{0, 1, 0, 1});      // 16 px
  engine::SceneRenderer::TopDownView map;
  map.radius = 30;
  map.discCenter = {100, 100};
  map.discRadius = 80;
  for (const auto& [smallest, shown] : {std::pair{1.0f, 2}, std::pair{4.0f, 1}}) {
    renderer().settings.mapSmallestShape = smallest;
    draw();
    EXPECT_EQ(renderer().renderTopDown(map).visuals, shown) << smallest;
  }
}

// Props lost in the fog are left out of the main view; larger shapes and near props stay.
TEST_F(SceneRendererTest, PropsTooSmallToSeeThroughTheFogAreNotDrawn) {
  addCamera({0, 2, 0}, {0, 2, 10});
  renderer().settings.fogDensity = 0.01f;
  renderer().settings.detailRadius = 5;
  renderer().settings.detailPixels = 1.5f;
  add("NearPost", Visual::Shape::Box, {0, 1, 20}, {0.3f, 2, 0.3f}, Color{1, 0, 0, 1});
  add("FarPost", Visual::Shape::Box, {0, 1, 250}, {0.3f, 2, 0.3f}, Color{1, 0, 0, 1});
  add("FarTower", Visual::Shape::Box, {0, 20, 250}, {20, 40, 20}, Color{0, 1, 0, 1});
  draw();
  EXPECT_EQ(lastStats().shapesDrawn, 2);
  renderer().settings.detailRadius = 0;  // no props
  draw();
  EXPECT_EQ(lastStats().shapesDrawn, 3);
}

TEST_F(SceneRendererTest, DrawsTheSceneLitShadowedAndFogged) {
  buildTestScene();
  engine::Bitmap image;
  for (int i = 0; i < 3; ++i)
    image = draw();
  EXPECT_TRUE(lastStats().camera);
  EXPECT_EQ(lastStats().visuals, 5);

  // The top rows look past the ground into the sky, on its way from the horizon (the fog's
  // colour) to the zenith.
  const Color sky = renderer().settings.sky;
  const uint8_t* top = image.pixel(image.width / 2, 0);
  EXPECT_TRUE(render_test::skyBetween(top, sky, renderer().settings.zenith));

  // The bus's roof is drawn where the camera projects it, in the bus's yellow.
  const uint8_t* roof = pixelAt(image, render_test::kBusRoof);
  EXPECT_GT(roof[0], 150);
  EXPECT_GT(roof[1], 110);
  EXPECT_LT(roof[2], 80);

  // The pillar's sunlit top is brighter than its face turned away from the sun.
  const uint8_t* pillarTop = pixelAt(image, {8, 6, 0});
  const uint8_t* pillarFront = pixelAt(image, {8, 3, -1});
  EXPECT_GT(brightness(pillarTop), brightness(pillarFront) + 90);

  // The pillar throws its shadow onto the ground on its +x side.
  const uint8_t* shadowed = pixelAt(image, {11.5f, 0, 0});
  const uint8_t* open = pixelAt(image, {11.5f, 0, -6});
  EXPECT_GT(brightness(open), brightness(shadowed) + 60);

  // Far ground fades towards the sky colour.
  const uint8_t* near = pixelAt(image, {-5, 0, -10});
  const uint8_t* far = pixelAt(image, {-5, 0, 150});
  const auto skyDistance = [&](const uint8_t* p) {
    return std::abs(p[0] - sky.r * 255) + std::abs(p[1] - sky.g * 255) +
           std::abs(p[2] - sky.b * 255);
  };
  EXPECT_LT(skyDistance(far), skyDistance(near) / 2);
}

TEST_F(SceneRendererTest, WithoutAnActiveCameraOnlyTheSkyIsDrawn) {
  buildTestScene();
  engine::Camera::active()->setEnabled(false);
  const engine::Bitmap image = draw();
  EXPECT_FALSE(lastStats().camera);
  const Color sky = renderer().settings.sky;
  for (const auto& [x, y] : {std::pair{0, 0}, {160, 120}, {319, 239}})
    EXPECT_NEAR(image.pixel(x, y)[0], sky.r * 255, 2);
}

TEST_F(SceneRendererTest, DrawsFromTheCameraOfHighestDepth) {
  buildTestScene();
  // A second camera looking straight up sees nothing but sky.
  engine::Camera& up = addCamera({0, 20, 0}, {0, 100, 1});
  up.depth = 5;
  const engine::Bitmap skyward = draw();
  EXPECT_NEAR(skyward.pixel(160, 120)[2], renderer().settings.zenith.b * 255, 2);
  up.setEnabled(false);
  const engine::Bitmap behindBus = draw();
  EXPECT_GT(pixelAt(behindBus, render_test::kBusRoof)[0], 150);
}

TEST_F(SceneRendererTest, SkipsInactiveObjectsAndDisabledVisuals) {
  buildTestScene();
  engine().findAnyByName("Bus")->setActive(false);
  engine().findAnyByName("Pillar")->getComponent<Visual>()->setEnabled(false);
  const engine::Bitmap image = draw();
  EXPECT_EQ(lastStats().visuals, 3);
  const uint8_t* roof = pixelAt(image, {0, 0, 0});  // ground where the bus stood
  EXPECT_LT(roof[0], 150);
}

TEST_F(SceneRendererTest, MaterialsTintAndScrollTextures) {
  engine::MaterialTable materials;
  renderer().setMaterials(&materials);
  renderer().settings.shadowMapSize = 0;
  Visual& box = add("Box", Visual::Shape::Box, {0, 0, 0}, {2, 2, 2}, {1, 1, 1, 1});
  box.material = "Paint";
  Visual& route = add("Route", Visual::Shape::RoadStrip, {4, -1, 0}, {2, 0, 40}, {1, 1, 1, 1});
  route.material = "Arrows";
  materials["Paint"].tint = {0.1f, 0.2f, 1, 1};
  materials["Arrows"].texture = "arrows";
  addCamera({2, 6, -8}, {2, 0, 2});

  engine::Bitmap image = draw();
  const uint8_t* painted = pixelAt(image, {0, 1, 0});
  EXPECT_GT(painted[2], painted[0] + 80);

  // Moving the texture offset moves the arrows under a fixed point of the strip.
  int changed = 0;
  const std::array<Vec3, 5> points{
      Vec3{4, -1, 0}, {4.3f, -1, 1.2f}, {3.8f, -1, 2.4f}, {4, -1, 3.1f}, {4.2f, -1, 4.6f}};
  std::vector<int> before;
  for (const Vec3& p : points)
    before.push_back(brightness(pixelAt(image, p)));
  materials["Arrows"].textureOffset = {0.5f, 0};
  image = draw();
  for (size_t i = 0; i < points.size(); ++i)
    if (std::abs(brightness(pixelAt(image, points[i])) - before[i]) > 120) ++changed;
  EXPECT_GE(changed, 1);
}

TEST_F(SceneRendererTest, UnknownMaterialsAndTexturesDrawPlain) {
  engine::MaterialTable materials;
  materials["Odd"].texture = "no-such-texture";
  renderer().setMaterials(&materials);
  Visual& a = add("A", Visual::Shape::Sphere, {0, 0, 0}, {2, 2, 2}, {1, 0, 0, 1});
  a.material = "Missing";
  Visual& b = add("B", Visual::Shape::Capsule, {3, 0, 0}, {1, 3, 1}, {1, 0, 0, 1});
  b.material = "Odd";
  addCamera({1.5f, 1, -8}, {1.5f, 0, 0});
  const engine::Bitmap image = draw();
  EXPECT_GT(pixelAt(image, {0, 0, -0.9f})[0], 60);
  EXPECT_GT(pixelAt(image, {3, 1.2f, -0.45f})[0], 60);
  EXPECT_TRUE(log().contains("Renderer: unknown texture \"no-such-texture\", drawn plain"));
}

}  // namespace

// Weather takes effect while its object is active: the world darkens, far ground sinks into the
// denser fog, and rain streaks the view.
TEST_F(SceneRendererTest, ActiveWeatherDimsTheLightThickensTheFogAndRains) {
  buildTestScene();
  auto& cloud = engine().createObject("Rain");
  auto& air = cloud.addComponent<engine::Atmosphere>();
  air.fogDensity = 0.03f;
  air.light = 0.5f;
  air.rain = 1;
  cloud.setActive(false);
  const engine::Bitmap dry = draw();
  EXPECT_EQ(renderer().look().light, 1);
  EXPECT_EQ(renderer().look().rain, 0);

  cloud.setActive(true);
  const engine::Bitmap wet = draw();
  EXPECT_EQ(renderer().look().fogDensity, 0.03f);
  const Vec3 pillarTop{8, 6, 0};
  EXPECT_LT(brightness(pixelAt(wet, pillarTop)), brightness(pixelAt(dry, pillarTop)) * 3 / 4);
  // 40 m off, the ground is mostly fog.
  const uint8_t* far = pixelAt(wet, {-5, 0, 40});
  const Color fog = renderer().look().fogColor;
  EXPECT_LT(std::abs(far[0] - fog.r * 255) + std::abs(far[2] - fog.b * 255), 30);
  // Somewhere along the top rows of sky a streak lightens a pixel over its dry-sky neighbours.
  int streaks = 0;
  for (int x = 0; x < wet.width; ++x)
    streaks += brightness(wet.pixel(x, 2)) > brightness(wet.pixel(0, 2)) + 20 ? 1 : 0;
  EXPECT_GT(streaks, 0);
}

// The sun shows in the sky where the light comes from: brighter there than across the sky.
TEST_F(SceneRendererTest, TheSunShinesInTheSkyWhereTheLightComesFrom) {
  renderer().settings.sunDirection = {0, -0.2f, 1};  // low, behind the camera's back
  addCamera({0, 2, 0}, {0, 4, -10});                 // looking at it
  const engine::Bitmap towards = draw();
  addCamera({0, 2, 0}, {0, 4, 10}).depth = 2;  // and away from it, as high
  const engine::Bitmap away = draw();
  const uint8_t* sun = towards.pixel(towards.width / 2, towards.height / 2);
  EXPECT_GT(brightness(sun), brightness(away.pixel(away.width / 2, away.height / 2)) + 60);
}

// The sky is drawn from just under the horizon up: a camera looking up has sky down to its
// bottom row, turning from the horizon's colour towards the zenith's.
TEST_F(SceneRendererTest, LookingUpTheSkyReachesTheBottomRow) {
  addCamera({0, 2, 0}, {0, 12, 10});  // 45 degrees up: the bottom row looks 15 degrees up
  const engine::Bitmap image = draw();
  const uint8_t* bottom = image.pixel(image.width / 2, image.height - 1);
  const Color sky = renderer().settings.sky, zenith = renderer().settings.zenith;
  EXPECT_TRUE(render_test::skyBetween(bottom, sky, zenith));
  EXPECT_LT(bottom[0], sky.r * 255 - 20);  // not the clear colour: well on the way to the zenith
}

// The scene's minimap's share goes up with the main view's: once its disc's scale is known, a
// frame sends one instance buffer, and the map draws the same shapes as when it sends its own.
TEST_F(SceneRendererTest, TheMinimapsShapesAreSentWithTheMainView) {
  buildTestScene();
  auto& map = engine().createObject("Minimap").addComponent<engine::Minimap>();
  map.viewRadius = 30;
  engine::SceneRenderer::TopDownView view;
  view.radius = 30;
  view.discCenter = {100, 100};
  view.discRadius = 80;
  draw();
  const engine::SceneRenderer::FrameStats alone = renderer().renderTopDown(view);
  EXPECT_EQ(alone.uploads, 1);  // the disc's scale was not known yet
  draw();
  EXPECT_EQ(lastStats().uploads, 1);
  const engine::SceneRenderer::FrameStats planned = renderer().renderTopDown(view);
  EXPECT_EQ(planned.uploads, 0);
  EXPECT_EQ(planned.visuals, alone.visuals);
  EXPECT_GT(planned.visuals, 0);
}
namespace {

const std::string kBusModel = std::string(ROUTE62_CONTENT_DIR) + "/models/bus_city.glb";

// A model's "Paint" parts take the Visual's colour and named material; its other materials keep
// their own colours. A missing model is reported once and draws nothing.
TEST_F(SceneRendererTest, ModelsDrawTheirPartsPaintedWhereTheModelSays) {
  engine::MaterialTable materials;
  renderer().setMaterials(&materials);
  renderer().settings.shadowMapSize = 0;
  addCamera({-9, 1.8f, 0}, {0, 1.8f, 0});
  Visual& body = add("Bus", Visual::Shape::Model, {0, 0, 0}, {1, 1, 1}, {0.2f, 1, 0.2f, 1});
  body.model = kBusModel;
  body.node = "Body";
  body.material = "BusPaint";
  materials["BusPaint"].tint = {1, 1, 0.2f, 1};
  Visual& missing = add("Missing", Visual::Shape::Model, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
  missing.model = kBusModel + ".none";
  draw();
  const engine::Bitmap image = draw();
  EXPECT_GT(lastStats().shapesDrawn, 4);  // a part per material of the body
  const uint8_t* paint = pixelAt(image, {-1.25f, 1.0f, 2.0f});
  EXPECT_GT(paint[1], 120);
  EXPECT_LT(paint[0], paint[1] / 2);
  EXPECT_LT(paint[2], paint[1] / 4);
  const uint8_t* glass = pixelAt(image, {-1.22f, 2.1f, 0.6f});
  EXPECT_LT(glass[1], 110);
  EXPECT_GT(glass[2], glass[0]);
  EXPECT_EQ(std::count_if(log().lines().begin(), log().lines().end(),
                          [](const auto& l) { return l.text.find(".none") != std::string::npos; }),
            1);
  // The whole model (no node) draws every node, placed by its hierarchy: the wheels too.
  body.node = "";
  draw();
  const int whole = lastStats().shapesDrawn;
  body.node = "Body";
  draw();
  EXPECT_GT(whole, lastStats().shapesDrawn);
}

// The trailer's sides carry a picture of their own inside the file: orange stripes along the
// top and bottom, dark crates in the middle, on a white ground. The body keeps the Visual's
// colour.
TEST_F(SceneRendererTest, AModelsOwnPictureIsDrawnOnItsParts) {
  renderer().settings.shadowMapSize = 0;
  addCamera({-3, 0.05f, 0}, {0, 0.05f, 0});
  Visual& trailer =
      add("Trailer", Visual::Shape::Model, {0, 0, 0}, {1, 1, 1}, {0.1f, 0.8f, 0.1f, 1});
  trailer.model = std::string(ROUTE62_CONTENT_DIR) + "/models/trailer.glb";
  const engine::Bitmap image = draw();
  const uint8_t* stripe = pixelAt(image, {-0.51f, 0.2375f, 0});
  EXPECT_GT(stripe[0], stripe[2] + 80) << "orange";
  const uint8_t* crate = pixelAt(image, {-0.51f, 0.05f, 0});
  EXPECT_GT(crate[2], crate[0]) << "navy";
  EXPECT_LT(brightness(crate), 160);
  const uint8_t* ground = pixelAt(image, {-0.51f, 0.175f, 0.35f});
  EXPECT_GT(brightness(ground), brightness(crate) + 60) << "white";
  EXPECT_LT(std::abs(ground[0] - ground[2]), 30);
  const uint8_t* body = pixelAt(image, {-0.5f, 0.42f, 0});
  EXPECT_GT(body[1], body[0] + 60) << "the Visual's colour";
  EXPECT_FALSE(log().contains("does not decode"));
}

}  // namespace
