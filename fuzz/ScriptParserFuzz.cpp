#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script/ScriptParser.h"

// Any bytes must parse into lines or errors without crashing, and every error names a real line.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = app::parseScript(text);
  int lines = 1;
  for (char c : text)
    lines += c == '\n';
  for (const auto& e : parsed.errors)
    if (e.line < 1 || e.line > lines) __builtin_trap();
  for (const auto& l : parsed.lines)
    if (l.words.empty() || l.number < 1 || l.number > lines) __builtin_trap();
  return 0;
}
