#include "engine/anim/TimelinePlayer.h"
#include "engine/physics/RigidBody.h"
#include "game/level/GameplayScene.h"
#include "game/level/LevelFailScript.h"

namespace {

using game::LevelController;
using game::LevelFailScript;

class RaceFinish : public level_test::GameplayTest {
 protected:
  // A passenger level (a race when `race`) with a finish volume 60 m ahead of the start.
  void play(bool race) {
    choose(0, 0);
    addLevel(0, 0, [this, race](LevelController& l) {
      l.isRace = race;
      l.countDown = 1;
      opponent = &testing_support::buildBus(engine(), {10, 0.6f, 0});
      opponent->setTag("BusAI");
      l.busAI = opponent;
      l.busFailPos = engine().createObject("FailPos");
      l.busFailPos->transform().setPosition({-20, 0.6f, -20});
      l.failCutscene = panel("LostCutscene");
      l.failCutscene->addComponent<engine::TimelinePlayer>().duration = 2.7;
    });
    build();
    auto& finish = engine().createObject("Finish");
    finish.transform().setPosition({0, 1, 60});
    finish.addComponent<engine::BoxCollider>(engine::Vec3{30, 4, 4}).setTrigger(true);
    script = &finish.addComponent<LevelFailScript>();
    if (race) script->busAI = opponent;
    startLevel();
    gc().OkButtonPressed();
    runFor(2.1);  // the countdown is over
  }
  void driveInto(engine::SceneObject& who) {
    who.transform().setPosition({who.transform().position().x, 0.6f, 60});
    frames(3);
  }

  engine::SceneObject* opponent = nullptr;
  LevelFailScript* script = nullptr;
};

TEST_F(RaceFinish, ThePositionFollowsTheDistancesToTheFinish) {
  play(true);
  opponent->transform().setPosition({10, 0.6f, 30});
  frames(2);
  EXPECT_EQ(text(gc().racePositionText), "2/2");
  EXPECT_EQ(gc().racePositionText->color, (engine::Color{1, 0, 0, 1}));
  bus->transform().setPosition({0, 0.6f, 45});
  frames(2);
  EXPECT_EQ(text(gc().racePositionText), "1/2");
  EXPECT_EQ(gc().racePositionText->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(RaceFinish, ThePlayerFirstWinsTheRace) {
  play(true);
  driveInto(*bus);
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().win));
  EXPECT_FALSE(opponent->activeSelf());
}

TEST_F(RaceFinish, TheOpponentFirstLosesItAfterTheFailCutscene) {
  play(true);
  driveInto(*opponent);
  EXPECT_EQ(text(gc().failTxt), "You Lost the Race!");
  EXPECT_FALSE(opponent->activeSelf());
  EXPECT_NEAR(bus->transform().position().z, -20, 0.5);
  EXPECT_TRUE(level().failCutscene->activeSelf());
  EXPECT_FALSE(shown(gc().busCanvas));
  runFor(1.9);  // whole seconds of the cut-scene: 2
  EXPECT_FALSE(gc().levelCompleted);
  runFor(0.2);
  EXPECT_FALSE(level().failCutscene->activeSelf());
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().fail));
}

TEST_F(RaceFinish, ACrashVolumeFreezesTheBusAndFailsTwoSecondsLater) {
  play(false);
  driveInto(*bus);
  EXPECT_TRUE(bus->getComponent<engine::RigidBody>()->isKinematic());
  EXPECT_FALSE(gc().levelCompleted);
  engine().clock().setTimeScale(0);  // real time: a pause does not hold it back
  runFor(2.1);
  EXPECT_EQ(text(gc().failTxt), "Bus Got Crashed");
  EXPECT_TRUE(shown(gc().fail));
}

}  // namespace
