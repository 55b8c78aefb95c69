/*
 * Pins down the names a database gets when it is moved out of the way: a UTC-style timestamp
 * suffix, then a counter when that name is taken. Files are made in a temporary directory and the
 * time is passed in, so the expected names are fixed.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "TestFiles.h"
#include "engine/store/MoveAside.h"

using namespace std::chrono;

namespace {

TEST(MoveAside, TakesTheSidecarsAlongAndNeverOverwritesAnEarlierOne) {
  store_test::TempDir dir;
  const auto file = dir / "settings.db";
  // Gives the suffix 20240305-070809: fields are padded to two digits and the half second is
  // dropped.
  const auto now = sys_days{2024y / March / 5} + 7h + 8min + 9s + 500ms;

  store_test::writeFile(file, "first");
  store_test::writeFile(dir / "settings.db-wal", "first wal");
  const auto first = engine::moveAside(file, now);
  EXPECT_EQ(first, dir / "settings.db.damaged-20240305-070809");

  store_test::writeFile(file, "second");
  // The same instant again, so the first name is taken and the counter starts at -2.
  const auto second = engine::moveAside(file, now);
  EXPECT_EQ(second, dir / "settings.db.damaged-20240305-070809-2");

  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(dir / "settings.db-wal"));
  EXPECT_EQ(store_test::readFile(first), "first");
  EXPECT_EQ(store_test::readFile(dir / "settings.db.damaged-20240305-070809-wal"), "first wal");
  EXPECT_EQ(store_test::readFile(second), "second");
}

TEST(MoveAside, SkipsANameWhoseSidecarIsStillAround) {
  store_test::TempDir dir;
  const auto now = sys_days{2024y / March / 5};
  store_test::writeFile(dir / "settings.db", "db");
  // Only the sidecar exists under this name, which is enough to rule the name out.
  store_test::writeFile(dir / "settings.db.damaged-20240305-000000-shm", "stray");
  EXPECT_EQ(engine::moveAside(dir / "settings.db", now),
            dir / "settings.db.damaged-20240305-000000-2");
}

}  // namespace
