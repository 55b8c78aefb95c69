/*
 * Parses small script texts and compares the words, line numbers and error messages that come out.
 */
#include <gtest/gtest.h>

#include "app/script/ScriptParser.h"

using app::parseScript;

TEST(ScriptParser, SplitsWordsQuotesAndComments) {
  const auto p = parseScript(
      "# a comment line\n"
      "\n"
      "press  \"Pause Button\"   # trailing comment\n"
      "expect text \"HUD/Cash\" == \"say \\\"hi\\\"\\\\n\"\n"
      "store set-string PlayerName \"\"\n"
      "wait 2.5\r\n");
  ASSERT_TRUE(p.errors.empty());
  ASSERT_EQ(p.lines.size(), 4u);
  EXPECT_EQ(p.lines[0].number, 3);
  EXPECT_EQ(p.lines[0].words, (std::vector<std::string>{"press", "Pause Button"}));
  // In the script, `\\n` is an escaped backslash and a plain n, not a line break.
  EXPECT_EQ(p.lines[1].words.back(), "say \"hi\"\\n");
  EXPECT_EQ(p.lines[2].words, (std::vector<std::string>{"store", "set-string", "PlayerName", ""}));
  EXPECT_EQ(p.lines[3].words, (std::vector<std::string>{"wait", "2.5"}));
}

TEST(ScriptParser, ReportsEachBadLineWithItsNumber) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"press \"open", "a quoted text is not closed"},
      {"press \"a\\q\"", "unknown escape \\q"},
      {"press \"a\"b", "a quoted text must be followed by a space"},
      {"press a\"b\"", "a quote inside a word"},
      {"press \"a\\", "a backslash ends the line"},
      {"press \x01", "control character in the line"},
  };
  for (const auto& c : cases) {
    const auto p = parseScript(std::string("frames 1\n") + c.text + "\n");
    ASSERT_EQ(p.errors.size(), 1u) << c.text;
    EXPECT_EQ(p.errors[0].line, 2) << c.text;
    EXPECT_EQ(p.errors[0].message, c.error) << c.text;
  }
}
