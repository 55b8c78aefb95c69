/*
 * Steps a particle effect through its life and compares two states: emitting, which ends with the
 * duration or a stop, and playing, which lasts until the final particles have died. The helper
 * only configures the effect, so each test decides when it starts.
 */
#include "engine/anim/ParticleEffect.h"
#include "support/EngineFixture.h"

namespace {

class Particles : public testing_support::EngineTest {
 protected:
  engine::ParticleEffect& sparks(double duration, double lifetime, bool loop = false) {
    auto& p = engine().createObject("sparks").addComponent<engine::ParticleEffect>();
    p.duration = duration;
    p.particleLifetime = lifetime;
    p.loop = loop;
    return p;
  }
};

TEST_F(Particles, EmitsForItsDurationAndPlaysUntilTheLastParticleIsGone) {
  auto& p = sparks(1.0, 0.5);
  EXPECT_FALSE(p.playing());
  p.play();
  EXPECT_TRUE(p.emitting());
  // Emission ends at 1.0 s, the fourth frame; particles born last live 0.5 s more, so playing ends
  // at 1.5 s, the sixth.
  frames(3, 0.25f);
  EXPECT_TRUE(p.emitting());
  p.play();  // emitting already: no restart
  frame(0.25f);
  EXPECT_FALSE(p.emitting());
  EXPECT_TRUE(p.playing());
  frame(0.25f);
  EXPECT_TRUE(p.playing());
  frame(0.25f);
  EXPECT_FALSE(p.playing());
  EXPECT_DOUBLE_EQ(p.time(), 0.0);
}

TEST_F(Particles, ALoopEmitsUntilStoppedAndStopLetsTheParticlesLiveOut) {
  auto& p = sparks(1.0, 0.5, true);
  p.play();
  runFor(10.0, 0.25f);
  EXPECT_TRUE(p.emitting());
  p.stop();
  EXPECT_FALSE(p.emitting());
  EXPECT_TRUE(p.playing());
  frames(2, 0.25f);
  EXPECT_FALSE(p.playing());

  p.play();
  p.stop(true);
  EXPECT_FALSE(p.playing()) << "a cleared effect is gone at once";
}

TEST_F(Particles, RunsOnGameTimeAndHidingClearsIt) {
  // With a lifetime of zero no particles linger, so the hiding alone must end it.
  auto& p = sparks(1.0, 0.0);
  p.play();
  engine().clock().setTimeScale(0);
  runFor(5.0, 0.25f);
  EXPECT_TRUE(p.emitting());
  p.object().setActive(false);
  EXPECT_FALSE(p.playing());
  p.play();
  EXPECT_FALSE(p.playing()) << "an inactive effect plays nothing";

  p.playOnEnable = true;
  p.object().setActive(true);
  EXPECT_TRUE(p.emitting()) << "showing its object plays it";
}

}  // namespace
