/*
 * Reads files through readFileWhole with a limit of 7 bytes and checks what is returned or
 * refused, then checks how long texts are shortened. Refusals arrive as FileReadError, whose parts
 * and joined message are compared separately.
 */
#include "engine/core/ReadFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/core/ShortText.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using engine::FileReadError;
using engine::readFileWhole;

class ReadFileTest : public testing::Test {
 protected:
  testing_support::TempDir dir{"route62-readfile"};
};

TEST_F(ReadFileTest, ReadsARegularFileWholeEvenWhenEmpty) {
  // The length is given because the text holds a zero byte, which would end a plain C string
  // early. Its 7 bytes exactly meet the limit, which is still allowed.
  std::ofstream(dir / "a.json", std::ios::binary) << std::string("{\"a\":\0}", 7);
  EXPECT_EQ(readFileWhole(dir / "a.json", 7), std::string("{\"a\":\0}", 7));
  std::ofstream(dir / "empty.json");
  EXPECT_EQ(readFileWhole(dir / "empty.json", 7), "");
}

TEST_F(ReadFileTest, RefusesWhatIsNotARegularFileOrTooLargeNamingTheFile) {
  fs::create_directory(dir / "dir.json");
  // Opening a FIFO for reading normally blocks until a writer appears, so a reader that did not
  // refuse it would hang here.
  ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
  std::ofstream(dir / "huge.json");
  fs::resize_file(dir / "huge.json", uintmax_t{1} << 40);  // sparse: takes no room on disk
  std::ofstream(dir / "eight.json") << "12345678";
  const struct {
    fs::path file;
    std::string problem;
    bool missing;
  } cases[] = {
      {dir / "absent.json", "cannot be read: No such file or directory", true},
      {dir / "dir.json", "is a directory, not a file", false},
      {dir / "fifo.json", "is not a regular file", false},
      {"/dev/null", "is not a regular file", false},
      {dir / "huge.json", "is 1099511627776 bytes, more than the limit of 7 bytes", false},
      {dir / "eight.json", "is 8 bytes, more than the limit of 7 bytes", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    try {
      readFileWhole(c.file, 7);
      ADD_FAILURE() << "read";
    } catch (const FileReadError& e) {
      EXPECT_EQ(e.file(), c.file);
      EXPECT_EQ(e.problem(), c.problem);
      EXPECT_EQ(std::string(e.what()), c.file.string() + ": " + c.problem);
      // Only the absent file counts as missing; the others exist but are refused.
      EXPECT_EQ(e.missing(), c.missing);
    }
  }
}

// The limit counts bytes. In the last case the two-byte character would end at byte 11, so the cut
// falls back to 9, while the stated length is the full 9 + 2 + 4 = 15.
TEST(ShortText, CutsLongTextsSayingHowLongTheyWere) {
  EXPECT_EQ(engine::shortened("short", 10), "short");
  EXPECT_EQ(engine::shortened(std::string(25, 'x'), 10), "xxxxxxxxxx... (25 bytes)");
  // never cuts a character of several bytes in two
  EXPECT_EQ(engine::shortened("aaaaaaaaa\xC3\xBC"
                              "bbbb",
                              10),
            "aaaaaaaaa... (15 bytes)");
}

}  // namespace
