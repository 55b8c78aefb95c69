#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// `text` when it has at most `maxBytes` bytes; otherwise its start, cut at a character boundary,
// followed by "... (<size> bytes)". Keeps messages that echo a value to one readable line.
std::string shortened(std::string_view text, size_t maxBytes);

}  // namespace engine
