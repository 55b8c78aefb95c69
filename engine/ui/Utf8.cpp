/*
 * Walks UTF-8 text character by character; counting and cutting both step by charLength, which
 * returns at least 1, so they reach the end even on damaged text.
 */
#include "engine/ui/Utf8.h"

namespace engine::utf8 {

size_t charLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  size_t n = 1;
  if ((lead & 0xE0U) == 0xC0U)
    n = 2;
  else if ((lead & 0xF0U) == 0xE0U)
    n = 3;
  else if ((lead & 0xF8U) == 0xF0U)
    n = 4;
  // A sequence cut off by the end of the text counts as a single stray byte.
  if (at + n > text.size()) return 1;
  for (size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[at + i]) & 0xC0U) != 0x80U) return 1;
  return n;
}

size_t length(std::string_view text) {
  size_t count = 0;
  for (size_t at = 0; at < text.size(); at += charLength(text, at))
    ++count;
  return count;
}

std::string_view prefix(std::string_view text, size_t count) {
  size_t at = 0;
  for (size_t i = 0; i < count && at < text.size(); ++i)
    at += charLength(text, at);
  return text.substr(0, at);
}

}  // namespace engine::utf8
