/*
 * Checks the schedule of a repeating sound against game time, including pauses and deactivation.
 * The fixture puts a source and the interval component on one object, and playsDuring steps the
 * clock and returns the game times at which the sound was heard.
 */
#include <vector>

#include "SoundFixture.h"
#include "game/presentation/SoundInterval.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Interval : public testing_support::SoundTest {
 protected:
  static constexpr float kStep = 0.25f;

  void SetUp() override {
    auto& o = engine().createObject("birds");
    source = &o.addComponent<engine::AudioSource>();
    // A longer clip would still be playing in the next frame and be counted twice.
    source->setClip(clip("chirp", kStep));  // sounds only in the frame it was played in
    interval = &o.addComponent<game::SoundInterval>();
  }
  // Runs for `seconds` and returns the game times at which the sound was played.
  std::vector<double> playsDuring(double seconds) {
    std::vector<double> at;
    // Real time ends the loop even at time scale 0, when game time stands still. The 1e-9 keeps
    // rounding from adding a frame.
    const double end = engine().clock().realTime() + seconds - 1e-9;
    while (engine().clock().realTime() < end) {
      frame(kStep);
      if (source->playing()) at.push_back(engine().clock().gameTime());
    }
    return at;
  }
  engine::AudioSource* source = nullptr;
  game::SoundInterval* interval = nullptr;
};

TEST_F(Interval, PlaysTwoSecondsAfterActivationThenEveryTenSecondsOfGameTime) {
  EXPECT_THAT(playsDuring(30.0), ElementsAre(2.0, 12.0, 22.0));
}

TEST_F(Interval, StandsStillAtTimeScaleZero) {
  playsDuring(1.0);
  engine().clock().setTimeScale(0);
  EXPECT_THAT(playsDuring(20.0), IsEmpty());
  engine().clock().setTimeScale(1);
  // One second passed before the pause, so one more reaches the first play at 2 s.
  EXPECT_THAT(playsDuring(1.0), ElementsAre(2.0));
}

TEST_F(Interval, DeactivationCancelsTheScheduleAndActivationStartsItAnew) {
  playsDuring(13.0);
  source->object().setActive(false);
  EXPECT_THAT(playsDuring(2.0), IsEmpty());
  source->object().setActive(true);  // at 15 s
  // The old schedule would have played at 22 s; the new one counts 2 s from activation at 15 s,
  // then ten more.
  EXPECT_THAT(playsDuring(15.0), ElementsAre(17.0, 27.0));
}

TEST_F(Interval, DisablingTheComponentAloneAlsoCancelsIt) {
  playsDuring(3.0);
  interval->setEnabled(false);
  EXPECT_THAT(playsDuring(30.0), IsEmpty());
}

}  // namespace
