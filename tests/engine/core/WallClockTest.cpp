/*
 * Runs the wall clock in its fixed, following and system modes, and converts its times to civil
 * dates, ticks and UTC text and back. The fixture's own clock is fixed, so its readings can be
 * compared with exact dates, while the following clocks are local objects fed from the engine's
 * real time. Those are checked by differences, since their starting moment varies.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using namespace std::chrono;
using engine::DateTime;
using engine::WallClock;

class Clock : public testing_support::EngineTest {};

TEST_F(Clock, FixedClockMovesOnlyWhenAdvancedAndReportsLocalTime) {
  WallClock& c = engine().wallClock();
  EXPECT_EQ(WallClock::toCivil(c.utcNow()), (DateTime{2026, 3, 14, 12, 0, 0}));
  // Local time in the fixture is one hour ahead of UTC.
  EXPECT_EQ(WallClock::toCivil(c.localNow()), (DateTime{2026, 3, 14, 13, 0, 0}));
  runFor(1.0);
  // A second of engine frames has passed, yet the fixed clock has not moved.
  EXPECT_EQ(WallClock::toCivil(c.utcNow()).second, 0);
  c.advance(hours(24) + minutes(1));
  EXPECT_EQ(WallClock::toCivil(c.utcNow()), (DateTime{2026, 3, 15, 12, 1, 0}));
}

TEST_F(Clock, TicksCountHundredNanosecondsFromYearOne) {
  // That is 719162 days of 864000000000 ticks each, from the first day of year 1 to 1970.
  EXPECT_EQ(WallClock::toTicks(WallClock::fromCivil({1970, 1, 1, 0, 0, 0})), 621355968000000000LL);
  const auto t = WallClock::fromCivil({2026, 12, 22, 20, 30, 5});
  EXPECT_EQ(WallClock::fromTicks(WallClock::toTicks(t)), t);
  EXPECT_EQ(WallClock::toTicks(t) - WallClock::toTicks(t - seconds(1)), 10000000LL);
}

}  // namespace

namespace {

TEST_F(Clock, AFollowingClockMovesWithTheEnginesRealTime) {
  WallClock c;  // the system clock, as a run starts
  // The clock calls back into the fixture's engine when it needs the time, so the engine must
  // outlive it.
  c.follow([this] { return engine().clock().realTime(); });
  const auto start = c.utcNow();
  EXPECT_EQ(c.utcNow(), start) << "it does not move on its own";
  runFor(2.0);
  EXPECT_NEAR(duration<double>(c.utcNow() - start).count(), 2.0, 1e-6);
  c.advance(hours(1));
  runFor(0.5);
  // The advance adds to the following instead of replacing it: 3600 + 2.0 + 0.5 seconds.
  EXPECT_NEAR(duration<double>(c.utcNow() - start).count(), 3600 + 2.5, 1e-6);
  c.useSystem();
  // The added hour is dropped too; the minute is slack for the time the test itself takes.
  EXPECT_LT(c.utcNow(), start + seconds(60)) << "back on the system clock";
}

}  // namespace

namespace {

TEST_F(Clock, SettingAFollowingClockMovesItOnFromTheTimeSet) {
  WallClock c;
  c.follow([this] { return engine().clock().realTime(); });
  const auto noon = WallClock::fromCivil({2026, 3, 14, 12, 0, 0});
  c.set(noon);
  runFor(1.5);
  // Elapsed time counts from the moment of the set, so only the 1.5 s run afterwards shows.
  EXPECT_NEAR(duration<double>(c.utcNow() - noon).count(), 1.5, 1e-6);
  WallClock fixed;
  fixed.setFixed(noon);
  fixed.set(noon + hours(2));
  runFor(1.0);
  EXPECT_EQ(fixed.utcNow(), noon + hours(2)) << "a fixed clock stays fixed at the time set";
}

TEST(WallClockText, UtcTimesReadBackAsTheyAreWrittenAndNothingElseReads) {
  const auto t = WallClock::fromCivil({2026, 12, 24, 6, 5, 4});
  EXPECT_EQ(WallClock::formatUtc(t), "2026-12-24T06:05:04Z");
  EXPECT_EQ(WallClock::parseUtc("2026-12-24T06:05:04Z"), t);
  // Signed 64-bit nanoseconds around 1970 reach from late 1677 to early 2262, so these are the
  // outermost whole years they can hold.
  for (const char* edge : {"1678-01-01T00:00:00Z", "2261-12-31T23:59:59Z"})
    EXPECT_EQ(WallClock::formatUtc(*WallClock::parseUtc(edge)), edge);
  // Each text before the last two breaks one rule, such as a missing Z, a date that does not
  // exist, hour 24, a one-digit month or extra characters at either end.
  for (const char* bad : {"", "2026-12-24", "2026-12-24T06:05:04", "2026-12-24T06:05:04+01",
                          "2026-02-30T00:00:00Z", "2026-12-24T24:00:00Z", "2026-12-24T06:05:04Zx",
                          "2026-1-24T06:05:04Z", " 2026-12-24T06:05:04Z",
                          // beyond what a time point holds
                          "4052-03-15T12:00:00Z", "0001-01-01T00:00:00Z"})
    EXPECT_FALSE(WallClock::parseUtc(bad).has_value()) << "'" << bad << "'";
}

}  // namespace
