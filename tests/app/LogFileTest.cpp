/*
 * Imitates several runs of the program, each with its own log and log file, and reads the kept
 * files back. File 0 belongs to the newest run, and higher numbers go further back.
 */
#include "app/LogFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// An absent file reads as "", just like an empty one.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LogFile, KeepsEveryLineOfTheLastRunsAndDropsTheOldest) {
  const testing_support::TempDir dir("r62-log-file");
  // Two runs more than are kept, so the two oldest have to be gone at the end.
  constexpr int kRuns = app::LogFile::kKeptRuns + 2;
  for (int run = 0; run < kRuns; ++run) {
    engine::Log log;
    log.setEchoLevel(engine::LogLevel::Error);  // what the terminal shows is not the file's
    app::LogFile file(log, dir / "state");
    ASSERT_TRUE(file.open());
    log.info("run " + std::to_string(run));
    log.warning("careful");
  }
  for (int back = 0; back < app::LogFile::kKeptRuns; ++back)
    EXPECT_EQ(read(app::LogFile::fileIn(dir / "state", back)),
              "run " + std::to_string(kRuns - 1 - back) + "\nwarning: careful\n");
  EXPECT_FALSE(
      std::filesystem::exists(app::LogFile::fileIn(dir / "state", app::LogFile::kKeptRuns)));
  // The log goes on without its copy once the file is gone.
  engine::Log log;
  { app::LogFile file(log, dir / "state"); }
  log.info("after");
  EXPECT_TRUE(log.contains("after"));
  EXPECT_EQ(read(app::LogFile::fileIn(dir / "state", 0)), "");
}

TEST(LogFile, AnUnwritableDirectoryLeavesTheLogAlone) {
  const testing_support::TempDir dir("r62-log-file");
  // A plain file stands where a parent directory is needed, so "state" cannot be created below it.
  const auto file = dir / "blocker";
  std::ofstream(file) << "a file where the directory should be";
  engine::Log log;
  app::LogFile logFile(log, file / "state");
  EXPECT_FALSE(logFile.open());
  log.info("still kept");
  EXPECT_TRUE(log.contains("still kept"));
}

}  // namespace
