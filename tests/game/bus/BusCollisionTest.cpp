/*
 * Checks what the game does when the bus hits something: sounds, voice-overs, engine wear, hit
 * counts, effects and failing the level. Blocks are created already overlapping a bumper, so a few
 * frames are enough to cause a contact without driving. The layer given to a block decides which
 * reaction is expected. Later tests call the voice-over method directly, or set the fuel level,
 * and follow the subtitle and alarm over time.
 */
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
    // The block is 1 m deep, so its near face lies 0.5 m before its centre and 0.2 m inside the
    // bumper. With the bumper at 5, the centre is at 5.3 and the face at 4.8.
    const float reach = frontBumper() + 0.3f;
    o.transform().setPosition(bus->transform().position() +
                              bus->transform().forward() * (front ? reach : -reach) +
                              engine::Vec3{0, chassisMiddleY(), 0});
    o.addComponent<engine::BoxCollider>(engine::Vec3{1, 1, 1});
    return o;
  }
  // How many lines of a voice-over list sound now.
  int spoken(const std::vector<game::VoiceOvers>& lines) {
    int n = 0;
    // Counts voices sounding at this moment, not lines started so far; a line without a clip adds
    // 0.
    for (const auto& l : lines)
      n += timesHeard(l.voiceOver);
    return n;
  }
  static bool lineOf(const std::vector<game::VoiceOvers>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const auto& l) { return l.voiceText == text; });
  }
  int hits() { return timesHeard(sound->hit); }
};

// Combines the scene fixture with a layer parameter, so the same check runs once for each layer
// listed in the instantiation below.
class HarmlessLayers : public BusCollisions, public testing::WithParamInterface<int> {};

TEST_P(HarmlessLayers, OnlyTheHitSoundPlays) {
  play();
  const int before = hits();
  obstacle(GetParam());
  frames(3);
  EXPECT_EQ(hits(), before + 1);
  EXPECT_EQ(busManager->engineCurrentHealth, fullHealth());
  EXPECT_EQ(gc().hitCount, 0);
  EXPECT_EQ(spoken(seats().collisionsVoiceOvers), 0) << "no voice-over";
}

INSTANTIATE_TEST_SUITE_P(Layers, HarmlessLayers,
                         testing::Values(game::kHarmlessLayer, game::kTrailerLayer));

TEST_F(BusCollisions, AnOrdinaryHitSpeaksWearsTheEngineAndCounts) {
  play();
  const int before = hits();
  auto& block = obstacle(0);
  frames(3);
  EXPECT_EQ(hits(), before + 1);
  // An ordinary hit costs 5 points of engine health.
  EXPECT_EQ(busManager->engineCurrentHealth, fullHealth() - 5);
  EXPECT_EQ(gc().hitCount, 1);
  EXPECT_EQ(spoken(seats().collisionsVoiceOvers), 1);
  EXPECT_TRUE(shown(gc().voiceOverText));
  EXPECT_EQ(gc().voiceOverText->font, gc().scaredFont);
  EXPECT_TRUE(lineOf(seats().collisionsVoiceOvers, gc().voiceOverText->text));
  ASSERT_FALSE(busManager->hitEffects.empty());
  EXPECT_TRUE(anyEmitting(busManager->hitEffects));

  block.destroy();
  // Waits out the longest of the hit effects, so that any emission seen after the next hit must
  // come from that hit.
  double longest = 0;
  for (const auto& fx : busManager->hitEffects)
    longest = std::max(longest, fx->duration);
  runFor(longest + 0.05);  // the spark is over, the voice-over still speaks
  ASSERT_FALSE(anyEmitting(busManager->hitEffects));
  // Placed at the rear, so it is a new contact on the other side of the bus.
  obstacle(0, false);
  frames(3);
  EXPECT_EQ(gc().hitCount, 2);
  EXPECT_EQ(spoken(seats().collisionsVoiceOvers), 1) << "no second voice-over";
  EXPECT_TRUE(anyEmitting(busManager->hitEffects)) << "the hit effect alone";

  runFor(3.1);
  EXPECT_FALSE(shown(gc().voiceOverText)) << "the subtitle goes 3 s after the line";
}

TEST_F(BusCollisions, AnExplosiveObjectBlowsUpAtTheContactPoint) {
  play();
  ASSERT_TRUE(seats().explosionParticle);
  auto& particles = *seats().explosionParticle->getComponent<engine::ParticleEffect>();
  obstacle(game::kExplosiveLayer);
  frames(3);
  EXPECT_TRUE(particles.emitting());
  const engine::Vec3 contact = seats().explosionParticle->transform().position();
  const engine::Vec3 front =
      bus->transform().position() + bus->transform().forward() * frontBumper();
  // The block reaches 0.2 m inside the bumper, so the contact is expected in the middle of that
  // overlap, 0.1 m behind the bumper.
  EXPECT_NEAR(contact.z, front.z - 0.1f, 0.2f);
  EXPECT_EQ(gc().hitCount, 1) << "still a hit";
}

// The shipped level whose brakes fail (passenger transport, level 12).
TEST_F(BusCollisions, OnFailedBrakesAHitEndsTheLevel) {
  // Level indices start at 0, so 11 is the twelfth level.
  play(0, 11);
  ASSERT_TRUE(level().brakesFail);
  obstacle(0);
  frames(3);
  EXPECT_EQ(text(gc().failTxt), "Bus Got Crashed");
  EXPECT_TRUE(gc().levelCompleted);
  EXPECT_TRUE(shown(gc().fail));
}

TEST_F(BusCollisions, AVoiceOverTakesItsListFontAndEffectsByKind) {
  play();
  // Kind 1 takes a pickup line in the happy font, kind 2 a fine line in the scared one.
  seats().PlayVoiceOver(1);
  EXPECT_EQ(gc().voiceOverText->font, gc().happyFont);
  EXPECT_TRUE(lineOf(seats().pickupVoiceOvers, gc().voiceOverText->text));
  EXPECT_TRUE(anyEmitting(busManager->pickUPEffects));
  EXPECT_EQ(spoken(seats().pickupVoiceOvers), 1);
  runFor(2.1);
  seats().PlayVoiceOver(2);
  EXPECT_EQ(gc().voiceOverText->font, gc().scaredFont);
  EXPECT_TRUE(lineOf(seats().fineVoiceOvers, gc().voiceOverText->text));
  runFor(2);
  const std::string fineLine = gc().voiceOverText->text;
  // A kind without a list keeps the current text. This call comes 2 s after the last one, so 2 s
  // later the subtitle is 4 s old and would be gone had its timer not restarted.
  seats().PlayVoiceOver(7);  // only restarts the subtitle's timer
  EXPECT_EQ(gc().voiceOverText->text, fineLine);
  runFor(2);
  EXPECT_TRUE(shown(gc().voiceOverText)) << "hidden 3 s after the last call, not the first";
  runFor(1.1);
  EXPECT_FALSE(shown(gc().voiceOverText));
}

TEST_F(BusCollisions, TheLowFuelIconAndAlarmFollowTheTank) {
  play();
  ASSERT_TRUE(seats().lowFuel);
  engine::AudioSource& source = *seats().lowFuel;
  engine::SceneObject& alarm = source.object();
  // 20 is the highest level tested that still counts as low; at 21 the alarm must stop and the
  // normal icon return.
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
