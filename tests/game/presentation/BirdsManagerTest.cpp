/*
 * Runs the flock's coroutine in simulated time until 150 waits are recorded and checks the length
 * of waits and flights. The one test polls the flock's active flag after each frame and turns each
 * change into a duration since the last change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "game/presentation/BirdsManager.h"
#include "support/EngineFixture.h"

namespace {

using game::BirdsManager;

class BirdsManagerTest : public testing_support::EngineTest {};

TEST_F(BirdsManagerTest, FlockWaitsFifteenToTwentyNineWholeSecondsAndFliesThree) {
  engine::SceneObject& flock = engine().createObject("birds");
  flock.setActive(false);
  auto& bm = engine().createObject("sky").addComponent<BirdsManager>();
  bm.birds = flock;
  bm.startSequence(bm.FlyBirds());

  constexpr float kStep = 0.05f;
  std::multiset<long> waits;
  std::set<long> flights;
  double since = 0;
  bool was = false;
  while (waits.size() < 150) {
    frame(kStep);
    const bool now = flock.activeSelf();
    if (now != was) {
      const double t = engine().clock().gameTime();
      // The change is seen only on a 0.05 s frame grid, so a wait of 15 s may measure slightly
      // more; rounding brings it back to 15.
      const long seconds = std::lround(t - since);
      if (now) {
        waits.insert(seconds);
      } else {
        flights.insert(seconds);
      }
      since = t;
      was = now;
    }
  }
  // If the 15 possible waits are equally likely, 150 draws miss a given one about 3 times in
  // 100,000.
  EXPECT_EQ(*waits.begin(), 15);
  EXPECT_EQ(*waits.rbegin(), 29) << "never 30";
  EXPECT_EQ(flights, std::set<long>{3});
}

}  // namespace
