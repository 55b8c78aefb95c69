#include <gtest/gtest.h>

#include "engine/render/FrameLimiter.h"

namespace {

using engine::FrameLimiter;
using std::chrono::milliseconds;

TEST(FrameLimiterTest, HoldsFramesToTheCapWithoutDriftAndResyncsAfterAStall) {
  FrameLimiter limiter(100);  // 10 ms frames
  const auto t0 = FrameLimiter::Clock::time_point{} + std::chrono::seconds(5);
  EXPECT_EQ(limiter.next(t0), milliseconds(0));
  // A 3 ms frame waits out the other 7.
  EXPECT_EQ(limiter.next(t0 + milliseconds(3)), milliseconds(7));
  // A frame 3 ms over its slot is not waited for, and the next slot stays on the grid.
  EXPECT_EQ(limiter.next(t0 + milliseconds(23)), milliseconds(0));
  EXPECT_EQ(limiter.next(t0 + milliseconds(25)), milliseconds(5));
  // A long stall starts a fresh schedule instead of racing through the missed slots.
  EXPECT_EQ(limiter.next(t0 + milliseconds(200)), milliseconds(0));
  EXPECT_EQ(limiter.next(t0 + milliseconds(202)), milliseconds(8));
}

TEST(FrameLimiterTest, NoCapNeverWaits) {
  FrameLimiter limiter(0);
  const auto t0 = FrameLimiter::Clock::now();
  EXPECT_EQ(limiter.next(t0), FrameLimiter::Clock::duration{});
  EXPECT_EQ(limiter.next(t0), FrameLimiter::Clock::duration{});
}

}  // namespace
