#include <glm/geometric.hpp>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "game/level/ArrowPathManager.h"
#include "game/level/DestinationIndicator.h"
#include "support/ShippedGameplay.h"

namespace {

using engine::Vec3;
using game::DestinationIndicator;

class RouteGuidance : public gameplay_test::GameplayTest {
 protected:
  // City mode, level 1, its first leg confirmed: the route leads to the first stop.
  void startCityLeg() {
    choose(4, 0);
    build();
    startLevel();
    gc().OkButtonPressed();
    frames(2);
  }
  engine::LineRenderer& line() { return *gc().arrow->getComponent<engine::LineRenderer>(); }
  game::ArrowPathManager& path() { return *gc().arrow->getComponent<game::ArrowPathManager>(); }
  engine::SceneObject& stop() { return *level().innerLevel[0].parking; }
  DestinationIndicator& indicator() {
    return *stop().getComponentInChildren<DestinationIndicator>(true);
  }
  engine::RectTransform& marker() {
    return *indicator().arrow->object().getComponent<engine::RectTransform>();
  }
  engine::Vec2 markerCentre() { return marker().screenRect().center(); }
};

TEST_F(RouteGuidance, TheLineFollowsTheNavigationPathFromTheBusToTheLegsStop) {
  startCityLeg();
  ASSERT_TRUE(shown(gc().arrow));
  EXPECT_EQ(path().target.get(), &stop());
  EXPECT_EQ(path().Player.get(), bus);
  ASSERT_GE(line().positionCount(), 2);
  ASSERT_LE(line().positionCount(), 3);
  // The first corner is the bus's place on the mesh, the last the stop's, raised by 1.25 m.
  const Vec3 start = line().position(0);
  const Vec3 end = line().position(line().positionCount() - 1);
  EXPECT_NEAR(start.x, bus->transform().position().x, 0.6f);
  EXPECT_NEAR(start.z, bus->transform().position().z, 0.6f);
  EXPECT_NEAR(end.y - stop().transform().position().y, 1.25f, 0.3f);

  // Recomputed every frame: the line starts where the bus is now.
  bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, 6});
  frame();
  EXPECT_NEAR(line().position(0).z, bus->transform().position().z, 0.6f);

  // No destination: the sequence ends and the line keeps its last shape, even as the bus moves.
  path().SetDestination(nullptr);
  frame();
  const Vec3 kept = line().position(0);
  bus->transform().setPosition(bus->transform().position() + Vec3{0, 0, 6});
  frames(2);
  EXPECT_EQ(line().position(0), kept);
  // A new destination is drawn once the arrow is switched on again.
  path().SetDestination(&stop());
  gc().arrow->setActive(false);
  gc().arrow->setActive(true);
  frame();
  EXPECT_NEAR(line().position(0).z, bus->transform().position().z, 0.6f);
}

TEST_F(RouteGuidance, TheRouteMaterialShowsTheControllersCrawlAndTheLineScrollsItsOwnProperty) {
  startCityLeg();
  runFor(1.0);
  const float t = static_cast<float>(engine().clock().gameTime());
  EXPECT_EQ(gc().arrowMat->shownOffset(), "_BaseMap");
  EXPECT_NEAR(gc().arrowMat->textureOffset("_MainTex").x, t * path().offsetSpeed, 0.05f);
  EXPECT_NEAR(gc().arrowMat->textureOffset("_BaseMap").x, -t, 0.05f);
  EXPECT_EQ(path().arrowMaterial, gc().arrowMat);
  EXPECT_EQ(gc().arrowMat->mainTexture()->name(), "arrows");
}

TEST(DestinationIndicatorText, MetresBelowAKilometreElseKilometresWithTwoDecimals) {
  const std::pair<float, const char*> cases[] = {
      {0, "0m"},        {3.99f, "3m"},    {412.7f, "412m"}, {999.6f, "999m"},
      {1000, "1.00Km"}, {1250, "1.25Km"}, {2500, "2.50Km"}};
  for (const auto& [metres, text] : cases)
    EXPECT_EQ(DestinationIndicator::DistanceText(metres), text) << metres;
}

TEST_F(RouteGuidance, TheLabelShowsTheDistanceLeftToTheStopsArea) {
  startCityLeg();
  ASSERT_TRUE(shown(indicator().arrow));
  // The distance is measured from the indicator's player (the bus), here a marker that holds
  // still where the bus would roll.
  auto& player = engine().createObject("Player");
  indicator().player = player;
  const Vec3 at = indicator().transform().position();
  // |distance - radius 4|: 0m at the radius, counting up again inside it.
  for (const auto& [away, text] : {std::pair{1.0f, "3m"}, {4.0f, "0m"}, {30.0f, "26m"}}) {
    player.transform().setPosition(at + Vec3{away, 0, 0});
    frame();
    EXPECT_EQ(indicator().distanceTextInput->text, text) << away;
  }
}

TEST_F(RouteGuidance, TheMarkerStaysOnScreenBelowTheTopAndFlipsWhenBehindTheCamera) {
  startCityLeg();
  engine::Camera& cam = *indicator().playerCam;
  const engine::Screen& screen = engine().service<engine::Screen>();
  const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
  const Vec3 point = indicator().transform().position() + Vec3{0, 3, 0};
  // In front: the marker sits on the point's projection.
  const auto look = [&](Vec3 from, Vec3 target) {
    cam.transform().setPosition(from);
    cam.transform().lookAt(target);
    frame();
  };
  look(point + Vec3{0, 0, -20}, point);
  EXPECT_NEAR(markerCentre().x, w / 2, 2);
  EXPECT_NEAR(markerCentre().y, h / 2, 2);
  // High above the view: held below the top 13 % of the screen.
  look(point + Vec3{0, -60, -20}, point + Vec3{0, -60, 0});
  EXPECT_NEAR(markerCentre().y, indicator().maxY, 1);
  EXPECT_FLOAT_EQ(indicator().maxY, h - static_cast<float>(screen.height() * 13 / 100) -
                                        marker().screenRect().height() / 2);
  // Behind the camera and a little to its right, which projects slightly left of centre: pinned
  // to the right edge.
  look(point + Vec3{-0.5f, 0, 20}, point + Vec3{-0.5f, 0, 40});
  EXPECT_LT(cam.worldToScreenPoint(point).x, w / 2);
  EXPECT_NEAR(markerCentre().x, indicator().maxX, 1);
  EXPECT_NEAR(indicator().maxX, w - marker().screenRect().width() / 2, 0.01f);
  look(point + Vec3{0.5f, 0, 20}, point + Vec3{0.5f, 0, 40});
  EXPECT_NEAR(markerCentre().x, indicator().minX, 1);
}

// At the stop the door camera takes the picture: the marker, pinned through the bus camera,
// leaves the screen with it and comes back when the bus camera draws again.
TEST_F(RouteGuidance, TheMarkerIsHiddenWhileTheDoorCameraShows) {
  startCityLeg();
  const auto seen = [&] {
    return indicator().arrow->activeAndEnabled() &&
           indicator().distanceTextInput->activeAndEnabled();
  };
  ASSERT_TRUE(seen());
  arriveAt(stopOfLeg(0));
  for (int i = 0; i < 200 && !shown(busManager->animCam); ++i)
    frame();
  ASSERT_TRUE(shown(busManager->animCam)) << "the door camera takes over at the stop";
  frame();
  EXPECT_FALSE(seen());
  EXPECT_TRUE(indicator().arrow->object().activeSelf()) << "shown again by the indicator alone";
  busManager->animCam->setActive(false);
  gc().busCamera->setActive(true);
  frame();
  EXPECT_TRUE(seen());
}

}  // namespace
