#include <gtest/gtest.h>

#include "app/CommandLine.h"

using app::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  const auto r = parseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--frames",
                                   "10", "--reset-damaged-store"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.resetDamagedStore);
  EXPECT_EQ(*r.options.dataDir, "/tmp/x");
  EXPECT_EQ(*r.options.seed, 42u);
  EXPECT_EQ(r.options.frames, 10);
  const auto d = parseCommandLine(
      {"--fullscreen", "--size", "800x600", "--screenshot", "a.png", "--shadows", "off"});
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.options.shadows, "off");
  EXPECT_TRUE(d.options.fullscreen);
  EXPECT_EQ(d.options.size, (std::pair{800, 600}));
  EXPECT_EQ(*d.options.screenshot, "a.png");
  EXPECT_FALSE(d.options.frames);  // not given: the demo runs to the level's end
}

TEST(CommandLine, AScriptRunsHeadlessUnlessOnTheDesktop) {
  const auto headless = parseCommandLine({"--script", "a.r62"});
  ASSERT_EQ(headless.error, "");
  EXPECT_TRUE(headless.options.headless);
  const auto desktop = parseCommandLine({"--desktop", "--script", "a.r62", "--size", "800x600"});
  ASSERT_EQ(desktop.error, "");
  EXPECT_FALSE(desktop.options.headless);
  EXPECT_TRUE(desktop.options.desktop);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number, not '-1'"},
      {{"--frames", "0"}, "--frames needs a positive whole number, not '0'"},
      {{"--frames", "12x"}, "--frames needs a positive whole number, not '12x'"},
      {{"--data-dir", ""}, "--data-dir needs a directory"},
      {{"--shadows", ""}, "--shadows needs a quality name"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels, not '1280'"},
      {{"--mode", "-1"}, "--mode needs a mode number, not '-1'"},
      {{"--mode", "0", "--level", "0"}, "--level needs a level number from 1, not '0'"},
      {{"--level", "2"}, "--level needs --mode"},
      {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT in pixels, not '0x720'"},
      {{"--desktop"}, "--desktop needs --script"},
      {{"--script", "a.r62", "--desktop", "--headless"},
       "--desktop and --headless exclude each other"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

// The mode's range is the content's: known only once the modes are read.
TEST(CommandLine, TheModeIsCheckedAgainstTheModesOfTheContent) {
  const auto withMode = [](const char* mode) { return parseCommandLine({"--mode", mode}).options; };
  EXPECT_EQ(app::modeError(withMode("5"), 6), "");
  EXPECT_EQ(app::modeError(withMode("6"), 6), "--mode needs a mode number 0..5, not '6'");
  EXPECT_EQ(app::modeError(withMode("2"), 2), "--mode needs a mode number 0..1, not '2'");
  EXPECT_EQ(app::modeError(parseCommandLine({}).options, 0), "") << "no --mode, nothing to check";
}
