#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

// Byte length of the UTF-8 character that starts at `text[at]` (1 for a stray byte, so a damaged
// text is still walked to its end).
size_t charLength(std::string_view text, size_t at);
// Number of characters in a UTF-8 text.
size_t length(std::string_view text);
// The first `count` characters of a UTF-8 text.
std::string_view prefix(std::string_view text, size_t count);

}  // namespace engine::utf8
