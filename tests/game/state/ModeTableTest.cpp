#include <gtest/gtest.h>

#include <memory>

#include "game/state/ModeTable.h"
#include "support/EngineFixture.h"
#include "support/ShippedModes.h"

namespace {

class ModeTableTest : public testing_support::EngineTest {};

// An engine given no table has no modes; the game's set-up provides the content's.
TEST_F(ModeTableTest, NoModesUntilATableIsProvided) {
  EXPECT_EQ(game::modeTable().count(), 0);
  EXPECT_TRUE(game::modeInfo(0) == game::ModeInfo{});

  std::vector<game::ModeInfo> modes(2);
  modes[1].licenseRenewal = true;
  engine().provide(std::make_shared<game::ModeTable>(modes));
  EXPECT_EQ(game::modeTable().count(), 2);
  EXPECT_EQ(game::modeTable().licenseRenewalMode(), 1);
}

TEST_F(ModeTableTest, TheRolesOfTheShippedModes) {
  testing_support::useShippedModes(engine());
  const game::ModeTable& t = game::modeTable();
  EXPECT_EQ(t.count(), 6);
  EXPECT_EQ(game::modeInfo(5).name, "city tour");
  EXPECT_EQ(t.licenseRenewalMode(), 3);
  EXPECT_EQ(t.licenseAskingMode(), 0);
  // "UnlockedModeTemp": 1 the parking arena, 2 the city tour, anything else no mode.
  EXPECT_EQ(t.announcedBy(1), 1);
  EXPECT_EQ(t.announcedBy(2), 5);
  EXPECT_EQ(t.announcedBy(0), -1);
}

// A damaged store may hold any number: outside the table it reads as a mode with nothing set.
TEST_F(ModeTableTest, ANumberOutsideTheTableIsAModeWithNothingSet) {
  testing_support::useShippedModes(engine());
  const game::ModeTable& t = game::modeTable();
  for (int m : {-1, 6, 1000}) {
    EXPECT_FALSE(t.contains(m)) << m;
    EXPECT_TRUE(t[m] == game::ModeInfo{}) << m;
  }
}

}  // namespace
