#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// One command line of a script: its 1-based line number and its words. A word is a run of
// characters without spaces, or a double-quoted text (quotes removed; \" \\ and \n inside).
struct ScriptLine {
  int number = 0;
  std::vector<std::string> words;
};

struct ScriptSyntaxError {
  int line = 0;
  std::string message;
};

struct ParsedScript {
  std::vector<ScriptLine> lines;  // blank and comment-only lines are left out
  std::vector<ScriptSyntaxError> errors;
};

// Splits a script into lines of words. '#' outside quotes starts a comment to the end of the line.
ParsedScript parseScript(std::string_view text);

}  // namespace app
