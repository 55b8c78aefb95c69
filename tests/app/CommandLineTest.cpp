/*
 * Feeds argument lists to the parser and compares the options or the exact error text. Parsing
 * knows nothing of the content; mode and level numbers are checked afterwards by modeError(),
 * which takes the parsed options and a table of modes and answers with an empty text when it
 * accepts them. The tables are built by hand here, so no content is read.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "game/state/ModeTable.h"

using app::parseCommandLine;

TEST(CommandLine, ReadsEveryOption) {
  const auto r = parseCommandLine({"--headless", "--data-dir", "/tmp/x", "--seed", "42", "--frames",
                                   "10", "--reset-damaged-store"});
  // Stops the test on an error, because the optionals dereferenced below could then be empty.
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

TEST(CommandLine, AValueMayBeAttachedWithAnEqualsSign) {
  // Attached and separate values are mixed on purpose: an option with "=" must not swallow the
  // next argument, and one without it must.
  const auto r =
      parseCommandLine({"--size=800x600", "--mode=1", "--level", "2", "--data-dir=/tmp/a=b",
                        "--clock=2026-03-14T12:00:00Z", "--verbose", "--headless"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.size, (std::pair{800, 600}));
  EXPECT_EQ(r.options.mode, 1);
  EXPECT_EQ(r.options.level, 2);
  EXPECT_EQ(*r.options.dataDir, "/tmp/a=b");  // only the first '=' splits
  EXPECT_TRUE(r.options.clock);
  EXPECT_TRUE(r.options.verbose);
}

TEST(CommandLine, AScriptRunsHeadlessUnlessOnTheDesktop) {
  // Giving a script is enough to turn `headless` on; the option itself is not in the list.
  const auto headless = parseCommandLine({"--script", "a.r62"});
  ASSERT_EQ(headless.error, "");
  EXPECT_TRUE(headless.options.headless);
  const auto desktop = parseCommandLine({"--desktop", "--script", "a.r62", "--size", "800x600"});
  ASSERT_EQ(desktop.error, "");
  EXPECT_FALSE(desktop.options.headless);
  EXPECT_TRUE(desktop.options.desktop);
}

TEST(CommandLine, RejectsBadInputWithAReason) {
  // "-1" after --seed is taken as its value although it starts with a dash, so the complaint is
  // about the number. "--data-dir=" is an empty value, not a missing one, and gets the same text
  // as the separate form. An unknown option is named without the value attached to it.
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
      {{"--fly=high"}, "unknown option '--fly'"},
      {{"--headless=yes"}, "--headless takes no value, not 'yes'"},
      {{"--data-dir="}, "--data-dir needs a directory"},
      {{"--seed=x"}, "--seed needs a whole number, not 'x'"},
      {{"--size", "1280"}, "--size needs WIDTHxHEIGHT in pixels, not '1280'"},
      {{"--mode", "-1"}, "--mode needs a mode number, not '-1'"},
      {{"--mode", "0", "--level", "0"}, "--level needs a level number from 1, not '0'"},
      {{"--level", "2"}, "--level needs --mode"},
      {{"--size", "0x720"}, "--size needs WIDTHxHEIGHT in pixels, not '0x720'"},
      {{"--desktop"}, "--desktop needs --script"},
      {{"--script", "a.r62", "--desktop", "--headless"},
       "--desktop and --headless exclude each other"},
      {{"--bake-navmesh", ""}, "--bake-navmesh needs a directory"},
      {{"--bake-navmesh", "d", "--script", "a.r62"},
       "--bake-navmesh runs by itself, without --script, --desktop or --screenshot"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseCommandLine(c.args).error, c.error);
}

// The modes and their levels are the content's: known only once the modes are read.
TEST(CommandLine, TheModeAndLevelAreCheckedAgainstTheModesOfTheContent) {
  const auto table = [](int count) {
    std::vector<game::ModeInfo> modes(static_cast<size_t>(count));
    for (auto& m : modes)
      m.levelCount = 1;
    return game::ModeTable(std::move(modes));
  };
  const auto withMode = [](const char* mode) { return parseCommandLine({"--mode", mode}).options; };
  // Modes are numbered from 0, so a table of six accepts 5 and refuses 6; the range in the message
  // follows the size of the table.
  EXPECT_EQ(app::modeError(withMode("5"), table(6)), "");
  EXPECT_EQ(app::modeError(withMode("6"), table(6)), "--mode needs a mode number 0..5, not '6'");
  EXPECT_EQ(app::modeError(withMode("2"), table(2)), "--mode needs a mode number 0..1, not '2'");
  EXPECT_EQ(app::modeError(parseCommandLine({}).options, table(0)), "")
      << "no --mode, nothing to check";

  const auto info = [](const char* name, bool roams, int count, bool more) {
    game::ModeInfo m;
    m.name = name;
    m.freeRoaming = roams;
    m.levelCount = count;
    m.moreLevelsAllowed = more;
    return m;
  };
  // Three kinds of mode: a fixed number of levels, free roaming without level numbers, and a least
  // number that the level file may exceed.
  const game::ModeInfo numbered = info("numbered", false, 10, false);
  const game::ModeInfo roaming = info("roaming", true, 1, false);
  const game::ModeInfo more = info("more", false, 3, true);
  game::ModeTable modes({numbered, roaming, more});
  modes.setLevelsHeld(2, 5);  // its level file holds two more than the least
  const auto level = [&](const char* mode, const char* n) {
    return app::modeError(parseCommandLine({"--mode", mode, "--level", n}).options, modes);
  };
  // Levels are numbered from 1, unlike modes, so 10 is the last of ten and still accepted.
  EXPECT_EQ(level("0", "10"), "");
  EXPECT_EQ(level("0", "11"),
            "--level needs a level number 1..10 for mode 0 (numbered has 10 "
            "levels), not '11'");
  EXPECT_EQ(level("0", "999"),
            "--level needs a level number 1..10 for mode 0 (numbered has 10 "
            "levels), not '999'");
  // Level 5 is beyond the 3 of the mode's own entry and passes because of the 5 levels set as
  // held.
  EXPECT_EQ(level("2", "5"), "");
  EXPECT_EQ(level("2", "6"),
            "--level needs a level number 1..5 for mode 2 (more has 5 levels), not '6'");
  // Even level 1 is refused for a roaming mode, although its levelCount is 1.
  EXPECT_EQ(level("1", "1"), "--level: mode 1 (roaming) has no level numbers");
  // Without --level the same mode is accepted.
  EXPECT_EQ(app::modeError(withMode("1"), modes), "");
}
