/*
 * Checks coin movements: a spend or an add changes the stored balance, logs the signed amount with
 * its reason and then tells the listener. The balance may go negative, and the ends of the 32-bit
 * range are its sole bounds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/state/GameConstants.h"
#include "game/state/Wallet.h"
#include "support/EngineFixture.h"

using game::GameConstants;
using game::Wallet;

namespace {

class WalletTest : public testing_support::EngineTest {};

TEST_F(WalletTest, EveryMovementIsStoredAndLoggedWithItsReason) {
  store().setInt("TotalCoins", 500);
  EXPECT_EQ(Wallet::balance(), 500);
  // From 500 the balance goes to 400, 410 and 380; adding a negative amount works and is logged
  // like a payment.
  Wallet::spend(100, "fuel");
  Wallet::add(10, "fare");
  Wallet::add(-30, "repair");
  EXPECT_EQ(store().getInt("TotalCoins"), 380);
  EXPECT_EQ(Wallet::balance(), 380);
  EXPECT_TRUE(log().contains("Wallet: -100 fuel, balance 400"));
  EXPECT_TRUE(log().contains("Wallet: +10 fare, balance 410"));
  EXPECT_TRUE(log().contains("Wallet: -30 repair, balance 380"));
}

TEST_F(WalletTest, PaymentsAreNeverRefusedNorFloored) {
  store().setInt("TotalCoins", 50);
  Wallet::spend(200, "fine");
  EXPECT_EQ(Wallet::balance(), -150);
  // A movement of zero is still logged, with a plus sign.
  Wallet::spend(0, "toll");
  EXPECT_EQ(Wallet::balance(), -150);
  EXPECT_TRUE(log().contains("Wallet: -200 fine, balance -150"));
  EXPECT_TRUE(log().contains("Wallet: +0 toll, balance -150"));

  // The stored value is 32 bits: a movement past its ends stops there instead of wrapping round.
  store().setInt("TotalCoins", INT32_MIN + 5);
  // The exact result would lie 5 below INT32_MIN.
  Wallet::spend(10, "fine");
  EXPECT_EQ(Wallet::balance(), INT32_MIN);
  store().setInt("TotalCoins", INT32_MAX - 5);
  Wallet::add(10, "fare");
  EXPECT_EQ(Wallet::balance(), INT32_MAX);
}

TEST_F(WalletTest, TheListenerHearsEachMovementOnceAfterTheWrite) {
  std::vector<int32_t> heard;
  // The listener reads the balance itself. Notified before the write, it would have heard 0 and
  // 500.
  GameConstants::coinUpdate.set([&] { heard.push_back(Wallet::balance()); });
  Wallet::add(500, "consent answer");
  Wallet::spend(120, "toll");
  EXPECT_EQ(heard, (std::vector<int32_t>{500, 380}));
  Wallet::balance();
  EXPECT_EQ(heard.size(), 2u) << "reading does not notify";
}

}  // namespace
