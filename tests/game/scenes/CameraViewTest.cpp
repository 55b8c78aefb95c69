#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Visual.h"
#include "engine/model/Model.h"
#include "engine/physics/Colliders.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/passengers/Parking.h"
#include "support/ShippedGameplay.h"

namespace {

using engine::Camera;
using engine::Vec3;

// What the player sees through city mode's first level: in every frame some camera draws the
// world from a sound place, the door camera shows the waiting passengers, and the world stays
// behind the panels between cameras and after the end.
class CameraView : public gameplay_test::GameplayTest {
 protected:
  static bool onScreen(const Camera& camera, Vec3 world) {
    const Vec3 s = camera.worldToScreenPoint(world);
    return s.z > 0 && s.x >= 0 && s.x <= 1280 && s.y >= 0 && s.y <= 720;
  }
  // Some camera draws, from a finite place above `subject`, with `subject` in view. Checked
  // right after each call and each frame: what the renderer, which runs last in a frame, draws.
  testing::AssertionResult sees(Vec3 subject) {
    const Camera* camera = Camera::active();
    if (camera == nullptr) return testing::AssertionFailure() << "no camera draws";
    const Vec3 eye = camera->transform().position();
    const std::string where = camera->object().name() + " at " + std::to_string(eye.x) + " " +
                              std::to_string(eye.y) + " " + std::to_string(eye.z);
    if (!std::isfinite(eye.x + eye.y + eye.z) || !std::isfinite(camera->forward().x))
      return testing::AssertionFailure() << where << " is not a place";
    if (eye.y < subject.y + 1) return testing::AssertionFailure() << where << " is not above";
    if (!onScreen(*camera, subject)) return testing::AssertionFailure() << where << " looks away";
    return testing::AssertionSuccess();
  }
  bool runUntil(const std::function<bool()>& done, double seconds, Vec3 subject) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      frame();
      EXPECT_TRUE(sees(subject)) << "at " << t << " s";
    }
    return done();
  }
  std::string drawing() const {
    const Camera* camera = Camera::active();
    return camera != nullptr ? camera->object().name() : "(none)";
  }
  Vec3 busPosition() const { return bus->transform().position(); }
};

TEST_F(CameraView, EveryFrameOfALevelIsDrawnFromASoundPlace) {
  choose(4, 0);
  build();
  startLevel();
  ASSERT_TRUE(shown(gc().objective));
  const Vec3 start = level().spawnpoint->transform().position();
  EXPECT_EQ(drawing(), "SceneCamera");
  EXPECT_TRUE(sees(start)) << "the street behind the objective";

  gc().OkButtonPressed();
  EXPECT_EQ(drawing(), "BusCamera");
  EXPECT_TRUE(sees(busPosition())) << "the frame the chase camera is first shown in";
  runUntil([] { return false; }, 0.5, busPosition());

  // At the stop the door camera looks from where the passengers wait, and sees them.
  game::Parking& stop = stopOfLeg(0);
  arriveAt(stop);
  // The arrival fades to black over a second rather than cutting to it.
  ASSERT_TRUE(shown(gc().fadeImage));
  EXPECT_LT(gc().fadeImage->alpha(), 0.2f);
  runUntil([&] { return shown(gc().openDoorsBtn); }, 3, busPosition());
  ASSERT_EQ(drawing(), "DoorCamera");
  const Camera& door = *Camera::active();
  EXPECT_GT(bus->transform().inverseTransformPoint(door.transform().position()).x, 0);
  for (const auto& passenger : stop.tourists) {
    if (!passenger) continue;
    EXPECT_TRUE(onScreen(door, passenger->transform().position()));
  }
  EXPECT_TRUE(onScreen(door, seats().door->transform().position()));

  gc().OpenDoors();
  ASSERT_TRUE(runUntil([&] { return stop.passengersAtStation == 0; }, 40, busPosition()));
  runUntil([&] { return shown(gc().openDoorsBtn); }, 5, busPosition());
  // Seated, every figure keeps its head under the roof: the top of the bus's body box.
  float roof = -1e9f;
  for (const auto* box : bus->getComponentsInChildren<engine::BoxCollider>())
    roof = std::max(
        roof, box->transform().transformPoint(box->center() + Vec3{0, box->size().y / 2, 0}).y);
  ASSERT_GT(seats().passengersInTheBus, 0);
  for (int i = 0; i < seats().passengersInTheBus; ++i) {
    const engine::SceneObject& figure = *seats().touristsInBus[static_cast<size_t>(i)];
    const auto& shape = *figure.getComponent<engine::Visual>();
    // A figure's model stands on its origin, scaled by the Visual's size.
    const float top = engine::loadModel(shape.model)->boundsMax().y * shape.size.y;
    const float head = figure.transform().transformPoint(Vec3{0, top, 0}).y;
    EXPECT_LT(head, roof) << figure.name();
  }
  gc().OpenDoors();
  // The doors close and the next leg's objective opens with the bus's cameras off: the door
  // camera's last view stays behind it.
  ASSERT_TRUE(runUntil([&] { return shown(gc().objective); }, 3, busPosition()));
  runUntil([&] { return !shown(busManager->animCam); }, 3, busPosition());
  EXPECT_EQ(drawing(), "SceneCamera");

  gc().OkButtonPressed();
  runUntil([] { return false; }, 0.5, busPosition());
  const Camera* chase = Camera::active();
  ASSERT_EQ(drawing(), "BusCamera");
  const Vec3 lastEye = chase->transform().position();
  gc().LevelComplete();
  EXPECT_FALSE(bus->activeInHierarchy());
  EXPECT_EQ(drawing(), "SceneCamera") << "the world behind the report";
  EXPECT_LT(glm::length(Camera::active()->transform().position() - lastEye), 1e-3f);
  runFor(1.0);
  EXPECT_EQ(drawing(), "SceneCamera");
}

TEST_F(CameraView, AFailedLevelKeepsTheWorldBehindItsPanel) {
  choose(4, 0);
  build();
  startLevel();
  gc().OkButtonPressed();
  runFor(0.5);
  ASSERT_EQ(drawing(), "BusCamera");
  const Vec3 lastEye = Camera::active()->transform().position();
  gc().LevelFail();
  EXPECT_TRUE(shown(gc().fail));
  EXPECT_EQ(drawing(), "SceneCamera");
  EXPECT_LT(glm::length(Camera::active()->transform().position() - lastEye), 1e-3f);
}

}  // namespace
