#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// A JSON document as parsed, with what the parse alone knows about its values.
struct JsonText {
  nlohmann::json root;
  // Places (JSON pointers) of whole numbers written in the text that no 64-bit integer holds,
  // with their digit counts; the parser keeps them as numbers, so readers of whole numbers look
  // here to say why.
  std::map<std::string, int> hugeWholeNumbers;
};

// `key` as one step of a JSON pointer ("~" and "/" escaped).
std::string escapePointer(std::string_view key);

// Parses `text`; `name` stands for the file in errors. Throws ContentError only: bad syntax at
// its line and column, a number no double holds at its own place.
JsonText parseJsonText(std::string_view text, const std::string& name);

}  // namespace engine
