/*
 * Checks how a level ends when something drives into a trigger that carries a LevelFailScript. On
 * the race level the finish holds that script: the player arriving first wins, while the opponent
 * arriving first starts a cut-scene that ends in failure. On another level the same script on a
 * separate volume acts as a crash. The tests place the vehicles by position instead of driving
 * them, then run frames so that the physics step can report the contact.
 */
#include <cmath>

#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Camera.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/level/LevelFailScript.h"
#include "support/ShippedGameplay.h"

namespace {

using game::LevelController;
using game::LevelFailScript;

// The shipped race level: its last leg is the finish line.
constexpr int kRaceLevel = 7;

// The race helpers fill the two pointers below, so a test that uses them has to go through
// playRace() first. Both objects belong to the scene.
class RaceFinish : public gameplay_test::GameplayTest {
 protected:
  void play(int levelIndex) {
    choose(0, levelIndex);
    build();
    startLevel();
    gc().OkButtonPressed();
  }
  // The race level, run until its countdown is over.
  void playRace() {
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    const auto& race = content().modes[0].levels[kRaceLevel].race;
    ASSERT_TRUE(race);
    play(kRaceLevel);
    opponent = level().busAI.get();
    finish = level().innerLevel.back().parking.get();
    ASSERT_TRUE(opponent && finish);
    ASSERT_TRUE(finish->getComponent<LevelFailScript>());
    // The countdown, the second that follows it and a margin of 0.1, so both vehicles have control
    // by the end.
    runFor(race->countDown + 1.1);
  }
  void driveInto(engine::SceneObject& who) {
    // The point is raised by 0.6 to keep the vehicle off the ground, and the frames after it give
    // the trigger time to fire.
    who.transform().setPosition(finish->transform().position() + engine::Vec3{0, 0.6f, 0});
    frames(3);
  }
  // A point on the way from the bus's start to the finish, `share` of the way from the finish.
  engine::Vec3 towardsFinish(float share) {
    // Share 0 is the finish and 1 the start: with 100 units between them, 0.2 lies 20 units from
    // the finish.
    const engine::Vec3 f = finish->transform().position();
    const engine::Vec3 s = level().spawnpoint->transform().position();
    return f + (s - f) * share + engine::Vec3{0, 0.6f, 0};
  }

  engine::SceneObject* opponent = nullptr;
  engine::SceneObject* finish = nullptr;
};

TEST_F(RaceFinish, ThePositionFollowsTheDistancesToTheFinish) {
  playRace();
  // The opponent is halfway while the bus is still near its start, so the player is second and
  // shown in red. At 0.2 the bus is nearer and the text turns white.
  opponent->transform().setPosition(towardsFinish(0.5f));
  frames(2);
  EXPECT_EQ(text(gc().racePositionText), "2/2");
  EXPECT_EQ(gc().racePositionText->color, (engine::Color{1, 0, 0, 1}));
  bus->transform().setPosition(towardsFinish(0.2f));
  frames(2);
  EXPECT_EQ(text(gc().racePositionText), "1/2");
  EXPECT_EQ(gc().racePositionText->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(RaceFinish, ThePlayerFirstWinsTheRace) {
  playRace();
  driveInto(*bus);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().win));
  // The opponent is switched off as well, so it cannot reach the line after the race is decided.
  EXPECT_FALSE(opponent->activeSelf());
}

TEST_F(RaceFinish, TheOpponentFirstLosesItAfterTheFailCutscene) {
  playRace();
  // The cut-scene's length counts in whole seconds: a duration of 6.7 would end after 6.
  const double seconds =
      std::floor(level().failCutscene->getComponent<engine::TimelinePlayer>()->duration);
  const engine::Vec3 failAt = level().busFailPos->transform().position();
  driveInto(*opponent);
  EXPECT_EQ(text(gc().failTxt), "You Lost the Race!");
  EXPECT_FALSE(opponent->activeSelf());
  EXPECT_NEAR(bus->transform().position().x, failAt.x, 0.5);
  EXPECT_NEAR(bus->transform().position().z, failAt.z, 0.5);
  EXPECT_TRUE(level().failCutscene->activeSelf());
  EXPECT_FALSE(shown(gc().busCanvas));
  // The scene shows the rival crossing the line, through the cut-scene's own camera.
  engine::SceneObject* shot = level().failCutscene->findChild("Rival");
  ASSERT_NE(shot, nullptr);
  // Kept to compare with the middle of the scene, when the rival must have moved more than 5 units
  // and be nearer the line.
  const engine::Vec3 before = shot->transform().position();
  auto* camera = level().failCutscene->findChild("Camera");
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(engine::Camera::active(), camera->getComponent<engine::Camera>());
  runFor(seconds / 2);
  const engine::Vec3 line = finish->transform().position();
  // The z of a screen point is the depth in front of the camera, so x and y mean something only
  // when z is positive. The limits are a 1280 by 720 screen.
  const engine::Vec3 seen =
      camera->getComponent<engine::Camera>()->worldToScreenPoint(shot->transform().position());
  EXPECT_GT(seen.z, 0) << "in front of the camera";
  EXPECT_TRUE(seen.x > 0 && seen.x < 1280 && seen.y > 0 && seen.y < 720) << seen.x << " " << seen.y;
  EXPECT_GT(glm::length(shot->transform().position() - before), 5.0f);
  // Only x and z are compared, which leaves height differences out of the distance to the line.
  EXPECT_LT(glm::length(engine::Vec2(shot->transform().position().x - line.x,
                                     shot->transform().position().z - line.z)),
            glm::length(engine::Vec2(before.x - line.x, before.z - line.z)));
  // Stopping 0.1 short of the end and then running 0.2 brackets the moment the scene hands over to
  // the fail screen.
  runFor(seconds / 2 - 0.1);  // whole seconds of the cut-scene
  EXPECT_FALSE(gc().levelCompleted);
  runFor(0.2);
  EXPECT_FALSE(level().failCutscene->activeSelf());
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().fail));
}

// The content places no crash volumes: the test puts one ahead of the shipped first level's bus.
TEST_F(RaceFinish, ACrashVolumeFreezesTheBusAndFailsTwoSecondsLater) {
  play(0);
  runFor(0.2);
  auto& volume = engine().createObject("CrashVolume");
  const engine::Vec3 at = bus->transform().position() + bus->transform().forward() * 30.0f;
  volume.transform().setPosition(at);
  // Wide across the x axis and marked as a trigger, so the bus enters it instead of bouncing off.
  volume.addComponent<engine::BoxCollider>(engine::Vec3{30, 4, 4}).setTrigger(true);
  volume.addComponent<LevelFailScript>();
  // One frame with the volume in place before the bus is moved into it.
  frame();
  bus->transform().setPosition(at);
  frames(3);
  // The bus is frozen at once, but the level is not over until the two-second delay has run.
  EXPECT_TRUE(bus->getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_FALSE(gc().levelCompleted);
  engine().clock().setTimeScale(0);  // real time: a pause does not hold it back
  runFor(2.1);
  EXPECT_EQ(text(gc().failTxt), "Bus Got Crashed");
  EXPECT_TRUE(shown(gc().fail));
}

}  // namespace
