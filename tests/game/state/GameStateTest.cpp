/*
 * Checks the saved player state: key texts, fresh-install values, the coin balance with its
 * listener, and the switches filled from remote values. A setter's effect is often looked up in
 * the store under a literal key, so a setter and getter that agreed on a wrong key would still be
 * caught. Those texts are the save format: renaming one would cut players off from what they have
 * stored. Remote switches need a reader installed before they are assigned, and engine shutdown
 * resets them together with the cached coins.
 */
#include <gtest/gtest.h>

#include <climits>

#include "game/state/Constants.h"
#include "game/state/GameConstants.h"
#include "game/state/GameData.h"
#include "game/state/Keys.h"
#include "game/state/RemoteValueReader.h"
#include "support/EngineFixture.h"

using game::Constants;
using game::GameConstants;
using game::GameData;

namespace {

class GameState : public testing_support::EngineTest {};

TEST_F(GameState, FreshInstallDefaults) {
  EXPECT_EQ(GameConstants::TotalCoins(), 0);
  EXPECT_EQ(store().getInt(GameConstants::currentMode, 0), 0);
  EXPECT_EQ(store().getInt(GameConstants::currentLevel, 0), 0);
  EXPECT_EQ(GameData::GetCurrentBus(), 0);
  for (int m = 0; m < 6; ++m) {
    EXPECT_EQ(GameData::GetUnlockChapter(m), 0) << m;
    EXPECT_EQ(store().getInt(game::key(GameConstants::unlockedLevels, m), 0), 0) << m;
  }
  EXPECT_EQ(GameData::GetBusStatus(0), 1) << "bus 0 is owned without a stored flag";
  EXPECT_EQ(GameData::GetBusTrialStatus(0), 1);
  for (int bus : {1, 2, 7}) {
    EXPECT_EQ(GameData::GetBusStatus(bus), 0);
    EXPECT_EQ(GameData::GetBusTrialStatus(bus), 0);
  }
  // An unpainted bus reads as zero in all four components, alpha included, which differs from
  // opaque black at 0, 0, 0, 1.
  EXPECT_EQ(GameData::GetBusBodyColor(3), (engine::Color{0, 0, 0, 0}));
  EXPECT_EQ(GameData::GetBusDecalColor(0), (engine::Color{0, 0, 0, 0}));
  // Reads 1 with nothing stored, so the accessor's fallback is not the usual 0.
  EXPECT_EQ(Constants::GetDailyBonusDontShowAgain(), 1);
  EXPECT_EQ(Constants::GetDailyBonusNumber(), 0);
  EXPECT_FALSE(store().hasKey(Constants::DAILY_BONUS_LAST_TIME));
  EXPECT_TRUE(store().keys().empty()) << "reading never writes";
}

// The number may stand before the text, after it or on both sides, and a minus sign is kept: 0,
// BusHornLocked and 2 give 0BusHornLocked2.
TEST_F(GameState, KeysJoinTextAndNumberWithNothingBetween) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {game::key(GameConstants::unlockedLevels, 4), "UnlockedLevels4"},
      {game::key("ModeLockStatus", 5), "ModeLockStatus5"},
      {game::key(0, GameConstants::busHornLocked, 2), "0BusHornLocked2"},
      {game::key("BusID_", 3), "BusID_3"},
      {game::key(12, GameConstants::busDecalSelectedP), "12BusDecalSelectedP"},
      {game::key("X", -3), "X-3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.built, c.expected);

  GameData::SetUnlockChapter(5);
  GameData::SetBusStatus(3);
  GameData::SetBusTrialStatus(2, 1);
  GameData::SetCurrentBus(2);
  // Each fallback differs from the value just written, so a setter using another key would fail
  // here instead of passing by chance.
  EXPECT_EQ(store().getInt("ModeLockStatus5", 0), 1);
  EXPECT_EQ(store().getInt("BusID_3", 0), 1);
  EXPECT_EQ(store().getInt("TrialBusID_2", 0), 1);
  EXPECT_EQ(store().getInt("Current_Bus", -1), 2);
}

// The first index picks the family and the second the role: 0 locked, 1 on trial, 2 selected, 3
// the selected key ending in P. A row in another order would make one family read the key of a
// different role.
TEST_F(GameState, CustomizationFamiliesListTheirKeysInTheSameOrder) {
  const auto& f = GameConstants::customizationKeys();
  EXPECT_EQ(f[0][0], "BusTextureLocked");
  EXPECT_EQ(f[1][2], "BusHornSelected");
  EXPECT_EQ(f[2][3], "BusDecalSelectedP");
  EXPECT_EQ(f[2][1], "BusDecalTrialOn");
}

// Four floats go under four keys made of prefix, component letter and bus number, so green of bus
// 1 is Body_G1. Bus 0 must stay unpainted.
TEST_F(GameState, PaintIsStoredPerComponent) {
  GameData::SetBusBodyColor(1, 0.25f, 0.5f, 0.75f, 1.0f);
  GameData::SetBusDecalColor(1, 1, 0, 0, 0.5f);
  EXPECT_FLOAT_EQ(store().getFloat("Body_G1"), 0.5f);
  EXPECT_FLOAT_EQ(store().getFloat("Decal_A1"), 0.5f);
  EXPECT_EQ(GameData::GetBusBodyColor(1), (engine::Color{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(GameData::GetBusBodyColor(0), (engine::Color{0, 0, 0, 0}));
}

TEST_F(GameState, BalanceIsSignedStoredAndNotifiesTheSingleListener) {
  int first = 0, second = 0;
  GameConstants::coinUpdate.set([&] { ++first; });
  GameConstants::coinUpdate.set([&] { ++second; });  // replaces the first
  // With an argument the call replaces the balance and does not add to it: INT32_MIN set after
  // -250 reads back exactly.
  GameConstants::TotalCoins(-250);
  EXPECT_EQ(store().getInt("TotalCoins"), -250);
  EXPECT_EQ(GameConstants::TotalCoins(), -250);
  EXPECT_EQ(GameConstants::coins, -250);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  GameConstants::TotalCoins(INT32_MIN);
  EXPECT_EQ(GameConstants::TotalCoins(), INT32_MIN);

  store().setInt("TotalCoins", 40);  // written behind its back: every read goes to the store
  EXPECT_EQ(GameConstants::TotalCoins(), 40);
}

TEST_F(GameState, DailyBonusAccessors) {
  Constants::SetDailyBonusDontShowAgain(0);
  Constants::SetDailyBonusNumber(3);
  // Kept as text because the number needs 64 bits, more than a stored integer holds.
  Constants::SetDailyBonusLastTime("-8584960000000000000");
  EXPECT_EQ(store().getInt("DAILY_BONUS_DONT_SHOW_AGAIN", 1), 0);
  EXPECT_EQ(store().getInt("DAILY_BONUS_NUMBER_"), 3);
  EXPECT_EQ(Constants::GetDailyBonusLastTime(), "-8584960000000000000");
}

// Records the keys it is asked for and answers true for two of them; for the rest it hands back
// the caller's fallback, which reveals what the caller passed. Being a component gives it a
// lifetime to install with.
class FakeRemote : public engine::Component, public game::RemoteValueReader {
 public:
  bool getRemoteValuebool(const std::string& k, bool fallback) override {
    asked.push_back(k);
    // The conditional binds more loosely than ||, so a match on either key gives true.
    return k == "RVGameplayCoinsDialog" || k == "RVOnSkipCutScene" ? true : fallback;
  }
  std::vector<std::string> asked;
};

TEST_F(GameState, RemoteSwitchesReadThroughTheInstalledReaderAndResetWithTheEngine) {
  GameConstants::assignRemoteValues();  // no reader yet
  EXPECT_FALSE(GameConstants::showAdOnSkip || GameConstants::ShowLessCoinsRV ||
               GameConstants::collisionText);

  auto& remote = engine().createObject("remote").addComponent<FakeRemote>();
  game::RemoteValueReader::install(remote.lifetime(), remote);
  GameConstants::assignRemoteValues();
  EXPECT_EQ(remote.asked, (std::vector<std::string>{"RVOnSkipCutScene", "RVShowCollisionText",
                                                    "RVGameplayCoinsDialog"}));
  EXPECT_TRUE(GameConstants::showAdOnSkip);
  EXPECT_TRUE(GameConstants::ShowLessCoinsRV);
  // The fake has no answer of its own for this key, so false is the fallback the game passed.
  EXPECT_FALSE(GameConstants::collisionText);

  // Destruction is completed by the next frame; the reader must then be withdrawn, or current()
  // would point at a dead component.
  remote.object().destroy();
  frame();
  EXPECT_EQ(game::RemoteValueReader::current(), nullptr);
  // Gives the cached coins a value other than 0, so the reset at shutdown can be seen.
  GameConstants::TotalCoins(5);
  shutdown();
  EXPECT_FALSE(GameConstants::showAdOnSkip);
  EXPECT_EQ(GameConstants::coins, 0);
  EXPECT_FALSE(GameConstants::coinUpdate.isSet());
}

}  // namespace
