/*
 * Holds the in-memory and the SQLite store to one contract: defaults, exact values, types,
 * deletion and key order. Each test is written against the SettingsStore interface and runs once
 * per StoreKind, whose factory builds a fresh store for it. A new store implementation joins by
 * adding a StoreKind and listing it in the instantiation at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "TestFiles.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

using engine::SettingsStore;

namespace {

// Every store must behave the same from the game's side; this suite runs against each.
struct StoreKind {
  const char* name;
  // Receives the test's own temporary directory; a store without files ignores it.
  std::function<std::unique_ptr<SettingsStore>(const std::filesystem::path& dir)> make;
};

const StoreKind kMemory{
    "Memory", [](const std::filesystem::path&) { return std::make_unique<engine::MemoryStore>(); }};
const StoreKind kSqlite{"Sqlite", [](const std::filesystem::path& dir) {
                          return engine::SqliteStore::open(dir / "settings.db");
                        }};

// The member order is part of the design. The directory must exist before the factory uses it, and
// the reference needs the store it refers to. Destruction runs backwards, so the store is closed
// before its directory goes away.
class StoreBehaviour : public testing::TestWithParam<StoreKind> {
 protected:
  store_test::TempDir dir;
  std::unique_ptr<SettingsStore> owned = GetParam().make(dir.path());
  SettingsStore& store = *owned;
};

TEST_P(StoreBehaviour, AbsentKeysGiveTheCallersDefault) {
  EXPECT_EQ(store.getInt("TotalCoins"), 0);
  EXPECT_EQ(store.getInt("TotalCoins", -7), -7);
  EXPECT_EQ(store.getFloat("Volume"), 0.0f);
  EXPECT_EQ(store.getFloat("Volume", 0.5f), 0.5f);
  EXPECT_EQ(store.getString("PlayerName"), "");
  EXPECT_EQ(store.getString("PlayerName", "Driver"), "Driver");
  EXPECT_FALSE(store.hasKey("TotalCoins"));
  EXPECT_TRUE(store.keys().empty());
}

TEST_P(StoreBehaviour, ValuesReadBackExactly) {
  for (int32_t v :
       {0, 1, -1, -250, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    store.setInt("TotalCoins", v);
    // The default differs from each value tried, so a lost value cannot pass as a stored one.
    EXPECT_EQ(store.getInt("TotalCoins", 12345), v);
  }
  for (float v :
       {0.0f, 3.25f, -1e-7f, std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::infinity()}) {
    store.setFloat("Tier Speed3", v);
    EXPECT_EQ(store.getFloat("Tier Speed3", 42.0f), v);
  }
  // Negative zero compares equal to zero, so the loop above could not tell whether the sign
  // survived; signbit can.
  store.setFloat("Tier Speed3", -0.0f);
  EXPECT_TRUE(std::signbit(store.getFloat("Tier Speed3", 1.0f)));
  // NaN is unequal even to itself, which is why this is checked with isnan. The fallback of 1
  // would show a value that was dropped.
  store.setFloat("Tier Speed3", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(store.getFloat("Tier Speed3", 1.0f)));

  // Covers the empty string, quotes and SQL text, multi-byte UTF-8, and a long value. The explicit
  // length 10 keeps the zero byte and the six letters after it, which a plain C string would cut
  // off at "nul".
  for (const std::string& v : {std::string(""), std::string("Driver"),
                               std::string("It's \"quoted\"; DROP TABLE settings;--"),
                               std::string("B\xC3\xBCs \xF0\x9F\x9A\x8C"),
                               std::string("nul\0inside", 10), std::string(100000, 'x')}) {
    store.setString("0BusHornLocked2", v);
    EXPECT_EQ(store.getString("0BusHornLocked2", "fallback"), v);
  }
  EXPECT_EQ(store.keys(),
            (std::vector<std::string>{"0BusHornLocked2", "Tier Speed3", "TotalCoins"}));
}

TEST_P(StoreBehaviour, ReadingAnotherTypeGivesTheFallback) {
  store.setInt("i", 5);
  store.setFloat("f", 2.5f);
  // Digits on purpose: a string that looks like a number must still not be read as an int or a
  // float.
  store.setString("s", "12");
  EXPECT_EQ(store.getFloat("i", -1.5f), -1.5f);
  EXPECT_EQ(store.getString("i", "none"), "none");
  EXPECT_EQ(store.getInt("f", 9), 9);
  EXPECT_EQ(store.getString("f", "none"), "none");
  EXPECT_EQ(store.getInt("s", 3), 3);
  EXPECT_EQ(store.getFloat("s", 4.0f), 4.0f);
  // The mismatched reads above must leave the entries in place.
  EXPECT_TRUE(store.hasKey("i") && store.hasKey("f") && store.hasKey("s"));
  using Type = engine::SettingsStore::Type;
  EXPECT_EQ(store.typeOf("i"), Type::Int);
  EXPECT_EQ(store.typeOf("f"), Type::Float);
  EXPECT_EQ(store.typeOf("s"), Type::String);
  EXPECT_EQ(store.typeOf("absent"), std::nullopt);
}

// A key has one value whatever its type, so a write of another type must leave neither the old
// value readable nor the key listed twice.
TEST_P(StoreBehaviour, WritingAnotherTypeReplacesTheValue) {
  store.setInt("CurrentBus", 5);
  store.setString("CurrentBus", "five");
  EXPECT_EQ(store.getString("CurrentBus"), "five");
  EXPECT_EQ(store.getInt("CurrentBus", -1), -1);
  store.setFloat("CurrentBus", 1.5f);
  EXPECT_EQ(store.getFloat("CurrentBus"), 1.5f);
  EXPECT_EQ(store.getString("CurrentBus", "none"), "none");
  EXPECT_EQ(store.keys(), std::vector<std::string>{"CurrentBus"});
}

TEST_P(StoreBehaviour, DeleteKeyRemovesOnlyThatKey) {
  store.setInt("a", 1);
  store.setString("b", "2");
  store.deleteKey("a");
  // Deleting an absent key is allowed and changes nothing.
  store.deleteKey("never written");
  EXPECT_FALSE(store.hasKey("a"));
  EXPECT_EQ(store.getInt("a", 4), 4);
  EXPECT_EQ(store.getString("b"), "2");
  EXPECT_EQ(store.keys(), std::vector<std::string>{"b"});
}

TEST_P(StoreBehaviour, DeleteAllEmptiesTheStoreWhichStaysUsable) {
  store.setInt("a", 1);
  store.setFloat("b", 2);
  store.setString("c", "3");
  store.deleteAll();
  EXPECT_TRUE(store.keys().empty());
  EXPECT_FALSE(store.hasKey("c"));
  store.setInt("a", 7);
  EXPECT_EQ(store.getInt("a"), 7);
}

TEST_P(StoreBehaviour, KeysComeInByteOrder) {
  // Inserted out of order. Bytes decide, not numbers or letters regardless of case: the empty key
  // is first, capitals precede small letters, and UnlockedLevels10 precedes UnlockedLevels4
  // because '1' is less than '4'.
  for (const char* key : {"b", "UnlockedLevels4", "", "UnlockedLevels10", "B"})
    store.setInt(key, 1);
  EXPECT_EQ(store.keys(),
            (std::vector<std::string>{"", "B", "UnlockedLevels10", "UnlockedLevels4", "b"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreBehaviour, testing::Values(kMemory, kSqlite),
                         [](const testing::TestParamInfo<StoreKind>& p) {
                           // Becomes part of the test's name, so each StoreKind needs a unique
                           // name of letters and digits.
                           return std::string(p.param.name);
                         });

}  // namespace
