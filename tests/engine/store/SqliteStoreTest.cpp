/*
 * Exercises what is particular to the SQLite store: values outlasting a close and reopen, and
 * writes that fail. Failure is provoked by a second raw connection that holds the write lock on
 * the same file. The tests then look for the message in the engine's log, or on standard error
 * when no engine exists, and check that the stored data is unchanged.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "TestFiles.h"
#include "engine/core/Engine.h"
#include "engine/store/SqliteStore.h"

using engine::SqliteStore;

namespace {

class SqliteStoreFile : public testing::Test {
 protected:
  store_test::TempDir dir;
  // Two directory levels below the temporary one that do not exist yet, so opening has to create
  // them.
  std::filesystem::path file = dir / "data" / "route62" / "settings.db";
};

TEST_F(SqliteStoreFile, ValuesSurviveCloseAndReopen) {
  {
    auto store = SqliteStore::open(file);  // creates the missing directories
    store->setInt("TotalCoins", -40);
    store->setFloat("Volume", 0.75f);
    store->setString("PlayerName", "Ana");
    store->setInt("CurrentBus", 3);
    store->setString("CurrentBus", "retyped");
    store->setInt("Gone", 1);
    store->deleteKey("Gone");
  }
  auto store = SqliteStore::open(file);
  EXPECT_FALSE(store->movedAside());
  EXPECT_EQ(store->getInt("TotalCoins"), -40);
  EXPECT_EQ(store->getFloat("Volume"), 0.75f);
  EXPECT_EQ(store->getString("PlayerName"), "Ana");
  EXPECT_EQ(store->getString("CurrentBus"), "retyped");
  // The string written last replaced the int 3, so an int read gives the fallback.
  EXPECT_EQ(store->getInt("CurrentBus", -1), -1);
  EXPECT_EQ(store->keys(),
            (std::vector<std::string>{"CurrentBus", "PlayerName", "TotalCoins", "Volume"}));
}

// Another connection holding the write lock makes every write of the store fail.
class FailingWrites : public SqliteStoreFile {
 protected:
  // The order matters: the store is opened and writes its first value before the lock is taken,
  // since that write would fail afterwards.
  void SetUp() override {
    store = SqliteStore::open(file);
    store->setInt("TotalCoins", 10);
    ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  // Closing the connection ends its open transaction. This runs before the fixture's members are
  // destroyed, so the store closes with the lock already gone.
  void TearDown() override { sqlite3_close(locker); }

  std::unique_ptr<SqliteStore> store;
  sqlite3* locker = nullptr;
};

TEST_F(FailingWrites, AreLoggedToTheEngineAndKeepTheStoredValue) {
  // Its mere existence sends the messages to its log; the store is never handed a reference to it.
  engine::Engine engine;
  EXPECT_NO_THROW(store->setInt("TotalCoins", 99));
  EXPECT_NO_THROW(store->deleteAll());
  EXPECT_EQ(store->getInt("TotalCoins"), 10);
  EXPECT_TRUE(engine.log().mentions("settings store " + file.string() +
                                    ": writing \"TotalCoins\" failed: database is locked"));
  EXPECT_TRUE(engine.log().mentions("deleting every key failed"));

  // Releases the lock, after which the same store object must be able to write again without being
  // reopened.
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  store->setInt("TotalCoins", 99);
  EXPECT_EQ(store->getInt("TotalCoins"), 99);
}

TEST_F(FailingWrites, GoToStandardErrorWithoutAnEngine) {
  testing::internal::CaptureStderr();
  store->setString("PlayerName", "Ana");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("writing \"PlayerName\" failed"),
            std::string::npos);
  EXPECT_FALSE(store->hasKey("PlayerName"));
}

}  // namespace
