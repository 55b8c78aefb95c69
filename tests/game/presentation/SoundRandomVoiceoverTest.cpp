/*
 * Sends a bus through a trigger volume and checks which voice-over line is heard and what becomes
 * of the host's timer. A stub host supplies the timer, the delay, the brake state and the holder,
 * whose four children each carry an audio source with a clip of their own. The tests set the
 * host's fields, drive an object through with the fixture's helper, then compare the clips heard
 * and the timer left behind.
 */
#include <string>
#include <vector>

#include "SoundFixture.h"
#include "engine/core/Random.h"
#include "game/presentation/RandomVoiceover.h"
#include "game/presentation/RandomVoiceoverHost.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Stands in for the gameplay controller of the running level.
class LevelStub : public engine::Component, public game::RandomVoiceoverHost {
 public:
  bool brakesFail = false;
  float randomVoiceoverTimer = 0;
  float randomVoiceoverDelay = 5;
  engine::SceneObject* randomVoiceovers = nullptr;

  bool brakesFailed() const override { return brakesFail; }
  // Handed out by reference so that the component under test can reset the timer itself; the tests
  // then read the field to see it.
  float& voiceoverTimer() override { return randomVoiceoverTimer; }
  float voiceoverDelay() const override { return randomVoiceoverDelay; }
  engine::SceneObject* voiceoverHolder() const override { return randomVoiceovers; }
};

class Voiceover : public testing_support::SoundTest {
 protected:
  void SetUp() override {
    level = &engine().createObject("GameplayController").addComponent<LevelStub>();
    holder = &engine().createObject("randomVoiceovers");
    // Child and clip share one name, so a heard clip tells which child was picked.
    for (int i = 0; i < 4; ++i) {
      auto& child = engine().createObject("line" + std::to_string(i), holder);
      child.addComponent<engine::AudioSource>().setClip(clip("line" + std::to_string(i), 0.5));
    }
    level->randomVoiceovers = holder;
    trigger = &engine().createObject("voTrigger").addComponent<game::RandomVoiceover>();
    bus = &engine().createObject("bus");
    bus->setTag("Player");
  }
  // The bus drives through the volume; returns what was said.
  std::vector<std::string> driveThrough(engine::SceneObject& who) {
    trigger->object().sendTriggerEnter(who);
    auto said = heard();
    // The result is taken first and the sources are stopped after it, so a line from this drive
    // does not carry over into the next.
    for (auto* s : holder->getComponentsInChildren<engine::AudioSource>())
      s->stop();
    return said;
  }
  LevelStub* level = nullptr;
  engine::SceneObject* holder = nullptr;
  game::RandomVoiceover* trigger = nullptr;
  engine::SceneObject* bus = nullptr;
};

TEST_F(Voiceover, PicksAChildUniformlyWithTheEnginesRandomAndResetsTheTimer) {
  engine().random().setSeed(77);
  // A twin generator with the same seed predicts the picks. The two stay in step only while each
  // drive takes a single draw over the four children; one extra draw would shift every later line.
  engine::Random expected(77);
  for (int i = 0; i < 12; ++i) {
    level->randomVoiceoverTimer = level->randomVoiceoverDelay;  // exactly due
    const std::string line = "line" + std::to_string(expected.range(0, 4));
    EXPECT_THAT(driveThrough(*bus), ElementsAre(line));
    EXPECT_EQ(level->randomVoiceoverTimer, 0.0f);
  }
}

TEST_F(Voiceover, SaysNothingBeforeTheDelayOnBrakeFailureOrForOtherObjects) {
  level->randomVoiceoverTimer = 4.9f;
  EXPECT_THAT(driveThrough(*bus), IsEmpty());
  EXPECT_EQ(level->randomVoiceoverTimer, 4.9f);

  level->randomVoiceoverTimer = 6;
  level->brakesFail = true;
  EXPECT_THAT(driveThrough(*bus), IsEmpty());
  EXPECT_EQ(level->randomVoiceoverTimer, 6.0f);

  level->brakesFail = false;
  auto& car = engine().createObject("car");
  // The timer still stands at 6, past the delay of 5, so the car's silence is due to who entered.
  // The bus, driven through right after, does speak.
  EXPECT_THAT(driveThrough(car), IsEmpty());
  EXPECT_THAT(driveThrough(*bus), testing::SizeIs(1));
}

TEST_F(Voiceover, AnEmptyHolderSaysNothingAndKeepsTheTimer) {
  for (engine::SceneObject* c : holder->children())
    c->destroy();
  frame();
  // Past the delay of 5, so the silence comes from the empty holder and not from the timer.
  level->randomVoiceoverTimer = 6;
  EXPECT_THAT(driveThrough(*bus), IsEmpty());
  EXPECT_EQ(level->randomVoiceoverTimer, 6.0f);
  EXPECT_TRUE(log().contains("RandomVoiceover: no voice-overs to pick from"));
}

}  // namespace
