/*
 * Turns script text into numbered lines of words, or into a list of syntax errors. The text is cut
 * at newlines, and one pass over the characters of a line splits it into words. A bad line is
 * recorded and the parse goes on, so one call reports the errors of the whole script.
 */
#include "app/script/ScriptParser.h"

namespace app {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// Parses one line into `out`; returns an error message, empty when the line is fine.
std::string splitLine(std::string_view line, std::vector<std::string>& out) {
  size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (isSpace(c)) {
      ++i;
      continue;
    }
    // Reached between words; the word loop below also stops at '#', so `a#b` gives the word `a`
    // and a comment.
    if (c == '#') break;
    if (static_cast<unsigned char>(c) < 0x20) return "control character in the line";
    std::string word;
    if (c == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        if (q == '\\') {
          if (i >= line.size()) return "a backslash ends the line";
          const char e = line[i++];
          if (e == 'n') {
            word += '\n';
          } else if (e == '"' || e == '\\') {
            word += e;
          } else {
            return std::string("unknown escape \\") + e;
          }
          continue;
        }
        if (static_cast<unsigned char>(q) < 0x20 && q != '\t') return "control character in a text";
        word += q;
      }
      if (!closed) return "a quoted text is not closed";
      // Keeps `"a"b` from being read as two words.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#')
        return "a quoted text must be followed by a space";
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (line[i] == '"') return "a quote inside a word";
        if (static_cast<unsigned char>(line[i]) < 0x20) return "control character in the line";
        word += line[i++];
      }
    }
    // An empty quoted text is pushed as an empty word and counts as an argument.
    out.push_back(std::move(word));
  }
  return {};
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
  ParsedScript parsed;
  int number = 0;
  size_t start = 0;
  // With `<=`, text after the last newline is read even when empty; that blank line adds no entry.
  // Without a final newline, start ends at size + 1 and the loop stops.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    ScriptLine line{number, {}};
    const std::string error = splitLine(text.substr(start, end - start), line.words);
    if (!error.empty()) {
      parsed.errors.push_back({number, error});
    } else if (!line.words.empty()) {
      parsed.lines.push_back(std::move(line));
    }
    start = end + 1;
  }
  return parsed;
}

}  // namespace app
