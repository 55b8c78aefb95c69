/*
 * Damages settings stores on disk and checks what opening them does. By default the open must
 * throw a StoreError that names the culprit and must leave the bytes alone; with
 * startAnewIfDamaged the file is moved aside and an empty, working store takes its place. A table
 * of damages runs through both of these cases, the fixture making the damage and remembering the
 * resulting bytes before each test. The remaining tests cover the write-ahead log, empty and new
 * files, healthy stores, and files or directories closed off by permissions, which count as
 * unreadable and not as damaged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <random>

#include "TestFiles.h"
#include "engine/store/SqliteStore.h"

using engine::SqliteStore;
using engine::StoreError;
using testing::HasSubstr;
using testing::MatchesRegex;

namespace {

// Writes 300 values of 200 bytes, about 60,000 bytes in all, so that cutting the file or
// overwriting pages in it hits real data. The store closes on return, before the caller touches
// the file.
void fillStore(const std::filesystem::path& file) {
  auto store = SqliteStore::open(file);
  for (int i = 0; i < 300; ++i)
    store->setString("key" + std::to_string(i), std::string(200, 'v'));
}

std::string randomBytes(size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes)
    c = static_cast<char>(random());
  return bytes;
}

std::filesystem::path walOf(const std::filesystem::path& file) {
  // SQLite appends the suffix to the whole file name: settings.db has its log in settings.db-wal.
  // Replacing the extension would give another name.
  return file.string() + "-wal";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The function gets a path where no file exists yet and leaves the damaged one there.
struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const auto& file) { store_test::writeFile(file, randomBytes(8192)); }},
    {"TextFile", [](const auto& file) { store_test::writeFile(file, "TotalCoins=5\n"); }},
    {"Truncated",
     [](const auto& file) {
       fillStore(file);
       // The beginning stays intact, so the file still looks like a database to anyone who reads
       // only its header.
       std::filesystem::resize_file(file, std::filesystem::file_size(file) / 3);
     }},
    {"PagesOverwritten",
     [](const auto& file) {
       fillStore(file);
       std::string bytes = store_test::readFile(file);
       // Overwrites bytes 12288 to 20479, the fourth and fifth pages of 4096 bytes. The header and
       // the file's length stay as they were.
       bytes.replace(3 * 4096, 2 * 4096, randomBytes(2 * 4096));
       store_test::writeFile(file, bytes);
     }},
    {"ForeignDatabase",
     [](const auto& file) {
       // A sound SQLite database, but with another program's table in it: it must be refused like
       // a broken one, not taken over.
       sqlite3* db = nullptr;
       sqlite3_open(file.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER)", nullptr, nullptr,
                    nullptr);
       sqlite3_close(db);
     }},
    // what a power cut leaves of a file that was being written
    {"Empty", [](const auto& file) { store_test::writeFile(file, ""); }},
    {"WalHeaderIsNotAWalHeader",
     [](const auto& file) {
       // The database itself is whole here; only the log beside it is bad.
       fillStore(file);
       store_test::writeFile(walOf(file), randomBytes(4096 + 32));
     }},
    {"WalIsADirectory",
     [](const auto& file) {
       fillStore(file);
       std::filesystem::create_directory(walOf(file));
     }},
};

class DamagedStore : public testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    GetParam().make(file);
    // Read after the damage is done: the tests compare against the damaged bytes, not the healthy
    // ones.
    original = store_test::readFile(file);
  }
  store_test::TempDir dir;
  // Built from dir, which therefore has to be declared first.
  std::filesystem::path file = dir / "settings.db";
  std::string original;
};

TEST_P(DamagedStore, FailsToOpenAndLeavesTheFileAsItWas) {
  try {
    SqliteStore::open(file);
    FAIL() << "a damaged file was opened";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
    EXPECT_EQ(e.file(), file);
    EXPECT_THAT(e.what(), HasSubstr(file.string() + " is damaged"));
    EXPECT_THAT(e.what(), HasSubstr("left untouched"));
    EXPECT_THAT(e.what(), HasSubstr("--reset-damaged-store"));
  }
  // Checked on disk as well, since the message's promise alone would not show that the failed open
  // wrote nothing.
  EXPECT_EQ(store_test::readFile(file), original);
}

TEST_P(DamagedStore, StartingAnewKeepsTheFileAsideAndGivesAWorkingStore) {
  auto store = SqliteStore::open(file, {.startAnewIfDamaged = true});
  ASSERT_TRUE(store->movedAside());
  const std::filesystem::path aside = *store->movedAside();
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_THAT(aside.filename().string(),
              MatchesRegex(R"(settings\.db\.damaged-[0-9]{8}-[0-9]{6})"));
  EXPECT_EQ(store_test::readFile(aside), original);

  // Nothing is carried over into the new store, even where part of the old file could still be
  // read.
  EXPECT_TRUE(store->keys().empty());
  store->setInt("TotalCoins", 5);
  // Closed first, so that the value read below comes from the disk. The second open goes without
  // the option and would throw if the new file were damaged.
  store.reset();
  store = SqliteStore::open(file);
  EXPECT_EQ(store->getInt("TotalCoins"), 5);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedStore, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& p) {
                           return std::string(p.param.name);
                         });

// A log whose header SQLite does not accept would be discarded with the commits in it.
TEST(DamagedWal, IsReportedByNameAndKeptAsideWithItsCommits) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  fillStore(file);
  const std::string wal = randomBytes(8192);
  store_test::writeFile(walOf(file), wal);
  try {
    SqliteStore::open(file);
    FAIL() << "opened";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
    // The error has to name the log and not the database, which is intact.
    EXPECT_THAT(e.what(), HasSubstr(walOf(file).string() + " does not start with a log header"));
  }
  EXPECT_EQ(store_test::readFile(walOf(file)), wal);
  auto store = SqliteStore::open(file, {.startAnewIfDamaged = true});
  ASSERT_TRUE(store->movedAside());
  // The log moves along under the name that matches the moved database, so SQLite would still find
  // the two as a pair.
  EXPECT_EQ(store_test::readFile(walOf(*store->movedAside())), wal);
}

TEST(DamagedWal, ThatIsADirectoryIsNamedItself) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  fillStore(file);
  std::filesystem::create_directory(walOf(file));
  try {
    SqliteStore::open(file);
    FAIL() << "opened";
  } catch (const StoreError& e) {
    // Only the wording is checked here; the kind of error is covered by the same damage in the
    // table above.
    EXPECT_THAT(e.what(), HasSubstr(walOf(file).string() + " is a directory"));
  }
}

TEST(EmptyStoreFile, IsDamageNotANewInstall) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  // SQLite by itself accepts a file of 0 bytes as a new, empty database, so lost settings would
  // pass unnoticed without a check by the store.
  store_test::writeFile(file, "");
  try {
    SqliteStore::open(file);
    FAIL() << "a 0-byte file opened as a new store";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.kind(), StoreError::Kind::Damaged);
    EXPECT_THAT(e.what(), HasSubstr(file.string() + " is damaged: it is empty (0 bytes)"));
  }
}

TEST(NewStoreFile, IsNeverEmptyAndLeavesNoTemporaryFiles) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  auto store = SqliteStore::open(file);
  // Looked at straight after opening, before any value is set: a new store must already have
  // content on disk.
  EXPECT_GT(std::filesystem::file_size(file), 0u);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), MatchesRegex(R"(settings\.db(-wal|-shm)?)"));
  store->setInt("TotalCoins", 1);
  store.reset();
  EXPECT_EQ(SqliteStore::open(file)->getInt("TotalCoins"), 1);
}

TEST(DamagedStoreOption, LeavesAHealthyFileWhereItIs) {
  store_test::TempDir dir;
  // The unnamed store closes at the end of this statement, before the file is opened again.
  SqliteStore::open(dir / "settings.db")->setInt("TotalCoins", 3);
  auto store = SqliteStore::open(dir / "settings.db", {.startAnewIfDamaged = true});
  EXPECT_FALSE(store->movedAside());
  EXPECT_EQ(store->getInt("TotalCoins"), 3);
}

// Permissions do not stop root, so these run only for an ordinary user.
class UnopenableStore : public testing::TestWithParam<std::filesystem::perms> {};

TEST_P(UnopenableStore, FailsAsUnreadableAndIsNotMovedAside) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  SqliteStore::open(file)->setInt("TotalCoins", 3);
  std::filesystem::permissions(file, GetParam());
  try {
    // The option is given on purpose: a file that cannot be read may be perfectly healthy, so it
    // must not be replaced.
    SqliteStore::open(file, {.startAnewIfDamaged = true});
    FAIL() << "an unopenable file was opened";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.kind(), StoreError::Kind::Unreadable);
    EXPECT_THAT(e.what(), HasSubstr(file.string()));
    EXPECT_THAT(e.what(), HasSubstr("left untouched"));
  }
  // One entry means the file alone: no copy moved aside, no new store and no log left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

INSTANTIATE_TEST_SUITE_P(Permissions, UnopenableStore,
                         testing::Values(std::filesystem::perms::none,
                                         std::filesystem::perms::owner_read),
                         [](const testing::TestParamInfo<std::filesystem::perms>& p) {
                           return p.param == std::filesystem::perms::none ? "NoAccess"
                                                                          : "WriteProtected";
                         });

TEST(UnwritableDirectory, IsReportedAsSuch) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores file permissions";
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  SqliteStore::open(file)->setInt("TotalCoins", 3);
  // The directory can still be listed and its files reached, but nothing can be created in it, as
  // SQLite must do for its log. The database file keeps its own permissions.
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  try {
    SqliteStore::open(file);
    // FAIL would return from the test here and skip restoring the permissions below.
    ADD_FAILURE() << "opened";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.kind(), StoreError::Kind::Unreadable);
    EXPECT_THAT(e.what(), HasSubstr("its directory " + dir.path().string() +
                                    " cannot be written: Permission denied"));
  }
  // Given back so that the temporary directory can be emptied and removed when the test ends.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
}

}  // namespace
