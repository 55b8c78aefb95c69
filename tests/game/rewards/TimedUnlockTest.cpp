/*
 * Checks a lock that counts down on the wall clock and then enables a button, together with its
 * countdown text and the stored form of its deadline. The fixture places a lock, a label and a
 * button in the scene. The tests move the wall clock, run frames for just over a second so that
 * the lock notices, and read the label, the button and the store.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/rewards/LocalTime.h"
#include "game/rewards/TimedUnlock.h"
#include "support/EngineFixture.h"
#include "support/ShippedModes.h"

namespace {

using namespace std::chrono_literals;

// A second counts as left only while more than that remains: exactly ten minutes read 00:09:59,
// half a second more reads 00:10:00. Hours wrap at a day, so 25 hours and a second give 01:00:00,
// and a zero span stays at zero instead of going negative.
TEST(TimedUnlockText, ShowsTheWholeSecondsLeftWithinTheDay) {
  for (const auto& [span, text] :
       {std::pair{std::chrono::system_clock::duration(10min), "00:09:59"},
        {std::chrono::system_clock::duration(10min + 500ms), "00:10:00"},
        {std::chrono::system_clock::duration(25h + 1s), "01:00:00"},
        {std::chrono::system_clock::duration(0s), "00:00:00"}})
    EXPECT_EQ(game::TimedUnlock::countdownText("Opens in", span), std::string("Opens in\n") + text);
}

TEST(LocalTimeText, KeepsTheLocalFlagAndRefusesOtherTexts) {
  const auto t = engine::WallClock::fromCivil({2026, 3, 14, 13, 0, 0});
  const std::string text = game::storedLocalTime(t);
  EXPECT_EQ(text.front(), '-');  // the flag is the sign bit
  EXPECT_EQ(game::readStoredLocalTime(text), t);
  // "12" is a number without the sign, and "-1x" has the sign but ends in a letter; both must be
  // refused.
  for (const char* bad : {"", "12", "soon", "-1x"})
    EXPECT_FALSE(game::readStoredLocalTime(bad)) << bad;
}

class TimedUnlockTest : public testing_support::EngineTest {
 protected:
  void SetUp() override { testing_support::useShippedModes(engine()); }
  game::TimedUnlock& lock(bool active = true) {
    // Delays activation until this function returns, so the lock starts with its label, text and
    // button in place, and the caller sees it already started.
    engine::Engine::ActivationHold hold(engine());
    auto& button = engine().createObject("Card").addComponent<engine::Button>();
    auto& o = engine().createObject("Lock");
    auto& l = o.addComponent<game::TimedUnlock>();
    l.timerTextComponent = o.addComponent<engine::Text>();
    l.unlockText = "Opens in";
    l.normalButton = button;
    // With false the lock stays inactive after the hold ends, leaving the caller time to set more
    // fields.
    o.setActive(active);
    return l;
  }
  std::string text(game::TimedUnlock& l) { return l.timerTextComponent->text; }
};

TEST_F(TimedUnlockTest, CountsDownTenMinutesAndEndsOpeningFreeDrive) {
  auto& l = lock();
  EXPECT_EQ(text(l), "Opens in\n00:09:59");
  EXPECT_FALSE(l.normalButton->interactable);
  engine().wallClock().advance(5min);
  runFor(1.1, 0.1f);
  // Exactly five minutes are left: the frames just run do not move the wall clock, only the
  // explicit advance does.
  EXPECT_EQ(text(l), "Opens in\n00:04:59");
  engine().wallClock().advance(5min + 1s);
  runFor(1.1, 0.1f);
  EXPECT_TRUE(l.normalButton->interactable);
  EXPECT_FALSE(l.object().activeSelf());
  EXPECT_EQ(text(l), "");
  // The end is also stored, both as the lock's own status and as the status of the mode it opens.
  EXPECT_EQ(store().getInt("UNLOCK_STATUS_", 0), 1);
  EXPECT_EQ(store().getInt("ModeLockStatus2", 0), 1);
}

TEST_F(TimedUnlockTest, ADeadlinePassedWhileAwayEndsAtOnce) {
  const auto past = engine().wallClock().localNow() - 2s;
  // Stored before the lock is made, because the deadline is read on activation; the lock then ends
  // without a single frame being run.
  store().setString("TIMED_UNLOCK_", game::storedLocalTime(past));
  auto& l = lock();
  EXPECT_TRUE(l.normalButton->interactable);
  EXPECT_FALSE(l.object().activeSelf());
  EXPECT_EQ(text(l), "");
}

TEST_F(TimedUnlockTest, AStoredDeadlineThatIsNoTimeStartsANewWait) {
  store().setString("TIMED_UNLOCK_", "tomorrow");
  auto& l = lock();
  EXPECT_EQ(text(l), "Opens in\n00:09:59");
  EXPECT_TRUE(log().mentions("is not a local time"));
  // The unreadable text has been overwritten by a fresh deadline, so the next start finds a valid
  // time.
  EXPECT_EQ(game::readStoredLocalTime(store().getString("TIMED_UNLOCK_", "")),
            engine().wallClock().localNow() + 10min);
}

// A rewarded lock (the coin offer's cooldown) also hides its overlay.
TEST_F(TimedUnlockTest, ARewardedLockHidesItsOverlay) {
  auto& overlay = engine().createObject("Overlay");
  // Made inactive because the overlay and the one-minute wait must be set before activation starts
  // the countdown.
  auto& l = lock(false);
  l.rewarded = true;
  l.rewardedOverlay = overlay;
  l.minutesToUnlock = 1;
  l.object().setActive(true);
  EXPECT_EQ(text(l), "Opens in\n00:00:59");
  engine().wallClock().advance(61s);
  runFor(1.1, 0.1f);
  EXPECT_FALSE(overlay.activeSelf());
}

}  // namespace
