#include <algorithm>

#include "game/bus/BusFixture.h"
#include "game/bus/Layers.h"

namespace {

class BusCollisions : public bus_test::BusTest {
 protected:
  // A static block touching the bus's front (or rear) bumper.
  engine::SceneObject& obstacle(int layer, bool front = true) {
    auto& o = engine().createObject("Block");
    o.setLayer(layer);
    const engine::Vec3 at = bus->transform().position();
    o.transform().setPosition({at.x, 2.3f, at.z + (front ? 5.8f : -5.8f)});
    o.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    return o;
  }
  int timesHeard(const std::string& name) {
    const auto sounds = heard();
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), name));
  }
  void speak(std::vector<game::VoiceOvers>& lines, const std::string& prefix) {
    for (int i = 0; i < 2; ++i)
      lines.push_back({prefix + " line " + std::to_string(i), clip(prefix + std::to_string(i), 2)});
  }
  void withVoices() {
    speak(seats().collisionsVoiceOvers, "crash");
    speak(seats().pickupVoiceOvers, "pickup");
    speak(seats().fineVoiceOvers, "fine");
  }
};

class HarmlessLayers : public BusCollisions, public testing::WithParamInterface<int> {};

TEST_P(HarmlessLayers, OnlyTheHitSoundPlays) {
  buildBusScene();
  withVoices();
  obstacle(GetParam());
  frames(3);
  EXPECT_EQ(timesHeard("hit"), 1);
  EXPECT_EQ(busManager->engineCurrentHealth, 100);
  EXPECT_EQ(gc().hitCount, 0);
  EXPECT_EQ(timesHeard("crash0") + timesHeard("crash1"), 0) << "no voice-over";
}

INSTANTIATE_TEST_SUITE_P(Layers, HarmlessLayers,
                         testing::Values(game::kHarmlessLayer, game::kTrailerLayer));

TEST_F(BusCollisions, AnOrdinaryHitSpeaksWearsTheEngineAndCounts) {
  buildBusScene();
  withVoices();
  auto& spark = effect("Spark", 0.2);
  busManager->hitEffects = {spark};
  auto& block = obstacle(0);
  frames(3);
  EXPECT_EQ(timesHeard("hit"), 1);
  EXPECT_EQ(busManager->engineCurrentHealth, 95);
  EXPECT_EQ(gc().hitCount, 1);
  EXPECT_EQ(timesHeard("crash0") + timesHeard("crash1"), 1);
  EXPECT_TRUE(shown(gc().voiceOverText));
  EXPECT_EQ(gc().voiceOverText->font, gc().scaredFont);
  EXPECT_TRUE(gc().voiceOverText->text.starts_with("crash line"));
  EXPECT_TRUE(spark.emitting());

  block.destroy();
  runFor(0.5);  // the spark is over, the voice-over still speaks
  ASSERT_FALSE(spark.emitting());
  obstacle(0, false);
  frames(3);
  EXPECT_EQ(gc().hitCount, 2);
  EXPECT_EQ(timesHeard("crash0") + timesHeard("crash1"), 1) << "no second voice-over";
  EXPECT_TRUE(spark.emitting()) << "the hit effect alone";

  runFor(3.1);
  EXPECT_FALSE(shown(gc().voiceOverText)) << "the subtitle goes 3 s after the line";
}

TEST_F(BusCollisions, AnExplosiveObjectBlowsUpAtTheContactPoint) {
  buildBusScene();
  auto& blast = engine().createObject("Blast");
  auto& particles = blast.addComponent<engine::ParticleEffect>();
  seats().explosionParticle = blast;
  obstacle(game::kExplosiveLayer);
  frames(3);
  EXPECT_TRUE(particles.emitting());
  EXPECT_NEAR(blast.transform().position().z, 5.4f, 0.2f);
  EXPECT_EQ(gc().hitCount, 1) << "still a hit";
}

TEST_F(BusCollisions, OnFailedBrakesAHitEndsTheLevel) {
  buildBusScene([](game::LevelController& l) { l.brakesFail = true; });
  startLevel();
  gc().OkButtonPressed();
  frames(2);
  obstacle(0);
  frames(3);
  EXPECT_EQ(text(gc().failTxt), "Bus Got Crashed");
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().fail));
}

TEST_F(BusCollisions, AVoiceOverTakesItsListFontAndEffectsByKind) {
  buildBusScene();
  withVoices();
  auto& sparkle = effect("Sparkle");
  busManager->pickUPEffects = {sparkle};
  seats().PlayVoiceOver(1);
  EXPECT_EQ(gc().voiceOverText->font, gc().happyFont);
  EXPECT_TRUE(gc().voiceOverText->text.starts_with("pickup line"));
  EXPECT_TRUE(sparkle.emitting());
  EXPECT_EQ(timesHeard("pickup0") + timesHeard("pickup1"), 1);
  runFor(2.1);
  seats().PlayVoiceOver(2);
  EXPECT_EQ(gc().voiceOverText->font, gc().scaredFont);
  EXPECT_TRUE(gc().voiceOverText->text.starts_with("fine line"));
  runFor(2);
  seats().PlayVoiceOver(7);  // only restarts the subtitle's timer
  EXPECT_TRUE(gc().voiceOverText->text.starts_with("fine line"));
  runFor(2);
  EXPECT_TRUE(shown(gc().voiceOverText)) << "hidden 3 s after the last call, not the first";
  runFor(1.1);
  EXPECT_FALSE(shown(gc().voiceOverText));
}

TEST_F(BusCollisions, TheLowFuelIconAndAlarmFollowTheTank) {
  buildBusScene();
  auto& alarm = panel("LowFuelAlarm");
  auto& source = alarm.addComponent<engine::AudioSource>();
  source.setClip(clip("lowfuel", 5));
  source.setPlayOnEnable(true);
  seats().lowFuel = source;
  seats().fuelIcon = engine().createObject("FuelIcon").addComponent<engine::Image>();
  seats().lowfuelIcon = panel("LowFuelIcon").addComponent<engine::Image>();
  vehicle().setFuelTank(20);
  frame();
  EXPECT_FLOAT_EQ(seats().fuelValue, 20);
  EXPECT_TRUE(alarm.activeSelf());
  EXPECT_TRUE(source.playing());
  EXPECT_TRUE(shown(seats().lowfuelIcon));
  EXPECT_FALSE(shown(seats().fuelIcon));
  vehicle().setFuelTank(21);
  frame();
  EXPECT_FALSE(alarm.activeSelf());
  EXPECT_FALSE(source.playing());
  EXPECT_TRUE(shown(seats().fuelIcon));
  EXPECT_FALSE(shown(seats().lowfuelIcon));
}

}  // namespace
