/*
 * Loads the shipped content folder through the game's own loader and checks facts about the result
 * that gameplay relies on. Each test calls the same helper for a fresh copy, so no state is shared
 * and the tests can run in any order. Levels are reached by mode index, then by position within
 * the mode.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/content/ContentError.h"
#include "game/scenes/GameContent.h"

namespace {

game::GameContent load() {
  try {
    return game::loadGameContent(R62_CONTENT_DIR);
  } catch (const engine::ContentError& e) {
    // Reports file, place and problem, then rethrows because there is no content to return.
    ADD_FAILURE() << e.file() << " " << e.place() << ": " << e.problem();
    throw;
  }
}

TEST(ContentFiles, EveryFileLoadsAndValidates) {
  const game::GameContent c = load();
  EXPECT_GE(c.buses.size(), 3u);
  EXPECT_EQ(c.modes[0].levels.size(), 20u);
  EXPECT_EQ(c.modes[4].levels.size(), 10u);
  EXPECT_EQ(c.modes[1].levels.size(), 10u);
  EXPECT_GE(c.modes[3].levels.size(), 3u);
  EXPECT_EQ(c.modes[2].levels.size(), 1u);
  EXPECT_EQ(c.modes[5].levels.size(), 1u);
  EXPECT_TRUE(c.environments.contains("Hillway_Day"));
  EXPECT_TRUE(c.environments.contains("CityDayEnvironment"));
}

// The end-to-end drive relies on the first level being one boarding and one alighting stop with
// no clock running.
TEST(ContentFiles, FirstPassengerLevelIsShortAndUntimed) {
  const game::GameContent c = load();
  const auto& first = c.modes[0].levels.front();
  // Fatal on mismatch, since the next lines index legs 0 and 1.
  ASSERT_EQ(first.legs.size(), 2u);
  EXPECT_TRUE(first.legs[0].isStart);
  EXPECT_TRUE(first.legs[1].isEnd);
  EXPECT_FALSE(first.timeLimit);
  EXPECT_FALSE(first.race.has_value());
}

// The mix of level kinds the modes promise, and that difficulty grows along passenger transport.
TEST(ContentFiles, LevelsCoverEveryKindAndGrowHarder) {
  const game::GameContent c = load();
  std::set<std::string> kinds;
  for (int mode : {0, 4})
    for (const auto& l : c.modes[static_cast<size_t>(mode)].levels) {
      // A level can add several kinds, and repeats collapse in the set.
      if (l.race) kinds.insert("race");
      if (l.prisoners) kinds.insert("prisoners");
      if (l.kids) kinds.insert("kids");
      if (l.lowFuel) kinds.insert("lowFuel");
      if (l.brakesFail) kinds.insert("brakesFail");
      for (const auto& leg : l.legs) {
        if (leg.isFuel) kinds.insert("fuel");
        if (leg.isRefreshment) kinds.insert("refreshment");
        if (leg.isParking) kinds.insert("parking");
      }
    }
  for (const char* k : {"race", "prisoners", "kids", "lowFuel", "fuel", "refreshment"})
    EXPECT_TRUE(kinds.contains(k)) << k;
  const auto& pt = c.modes[0].levels;
  EXPECT_GT(pt.back().legs.size(), pt.front().legs.size());
  size_t timed = 0;
  // Counts from the eleventh level on: with 20 levels that is indices 10 to 19, of which at least
  // six need a time limit.
  for (size_t i = 10; i < pt.size(); ++i)
    timed += pt[i].timeLimit ? 1 : 0;
  EXPECT_GE(timed, 6u);
  for (const auto& l : c.modes[1].levels)
    EXPECT_TRUE(l.legs.front().isParking);
}

}  // namespace
