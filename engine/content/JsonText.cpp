/*
 * Turns JSON text into a document while tracking where each value stands. The parser reports
 * events to a builder, which keeps a stack of the open lists and objects; the stack gives both the
 * container for the next value and that value's place. An event that returns false stops the
 * parse, and what the builder noted then decides which ContentError is thrown.
 */
#include "engine/content/JsonText.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/content/ContentError.h"

namespace engine {
namespace {

using nlohmann::json;

// Deeper than any file of ours; each level keeps its place, so a file of nothing but brackets
// would otherwise take memory growing with the square of its size.
constexpr std::size_t kMaxDepth = 256;

bool looksWhole(const std::string& token) {
  return token.find_first_of(".eE") == std::string::npos;
}

// Builds the document like nlohmann's own DOM parser, keeping the place of every value so a
// number the lexer cannot hold is reported where it stands.
class PlacedBuilder : public json::json_sax_t {
 public:
  explicit PlacedBuilder(JsonText& out) : out_(out) {}

  bool null() override { return add(nullptr); }
  bool boolean(bool v) override { return add(v); }
  bool number_integer(json::number_integer_t v) override { return add(v); }
  bool number_unsigned(json::number_unsigned_t v) override { return add(v); }
  bool number_float(json::number_float_t v, const json::string_t& token) override {
    // Taken before add(), which lengthens an open list: the second value of a root list is at "/1"
    // now and would read as "/2" afterwards. The record below has to follow add(), since put()
    // erases what is noted for this place.
    const std::string place = placeOfNext();
    add(v);
    if (looksWhole(token))
      out_.hugeWholeNumbers[place] = static_cast<int>(
          std::count_if(token.begin(), token.end(), [](char c) { return c >= '0' && c <= '9'; }));
    return true;
  }
  bool string(json::string_t& v) override { return add(std::move(v)); }
  bool binary(json::binary_t& v) override { return add(std::move(v)); }
  bool start_object(std::size_t) override { return open(json::object()); }
  bool key(json::string_t& k) override {
    levels_.back().key = k;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(json::array()); }
  bool end_array() override { return close(); }
  bool parse_error(std::size_t byte, const std::string&,
                   const nlohmann::detail::exception& e) override {
    constexpr int kNumberOverflow = 406;
    // The failed number was never added, so the next place is still its own.
    if (e.id == kNumberOverflow) overflowPlace_ = placeOfNext();
    errorByte_ = byte;
    return false;
  }

  const std::optional<std::string>& overflowPlace() const { return overflowPlace_; }
  const std::optional<std::string>& tooDeepPlace() const { return tooDeepPlace_; }
  std::size_t errorByte() const { return errorByte_; }

 private:
  struct Level {
    json* value;
    std::string place;
    std::string key;
  };

  // An object's step is its latest key, a list's the count of values so far: with two values
  // already in the list under "a", the next is at "/a/2".
  std::string placeOfNext() const {
    if (levels_.empty()) return "";
    const Level& l = levels_.back();
    return l.place + "/" +
           (l.value->is_object() ? escapePointer(l.key) : std::to_string(l.value->size()));
  }

  // The returned pointer stays good while its level is open: a parent list can only grow, and so
  // move its elements, once the inner level is closed.
  template <class V>
  json* put(V&& v) {
    // A key given twice keeps its last value, and only what was said of that one.
    out_.hugeWholeNumbers.erase(placeOfNext());
    if (levels_.empty()) {
      out_.root = json(std::forward<V>(v));
      return &out_.root;
    }
    Level& l = levels_.back();
    if (l.value->is_object()) return &((*l.value)[l.key] = json(std::forward<V>(v)));
    l.value->push_back(json(std::forward<V>(v)));
    return &l.value->back();
  }
  template <class V>
  bool add(V&& v) {
    put(std::forward<V>(v));
    return true;
  }
  bool open(json empty) {
    std::string place = placeOfNext();
    // Checked before the value is stored, so 256 levels may be open and the 257th bracket ends the
    // parse.
    if (levels_.size() >= kMaxDepth) {
      tooDeepPlace_ = std::move(place);
      return false;
    }
    json* value = put(std::move(empty));
    levels_.push_back({value, std::move(place), {}});
    return true;
  }
  bool close() {
    levels_.pop_back();
    return true;
  }

  JsonText& out_;
  std::vector<Level> levels_;
  std::optional<std::string> overflowPlace_;
  std::optional<std::string> tooDeepPlace_;
  std::size_t errorByte_ = 0;
};

// Byte offsets are of little use to a person; give the line and column.
std::string lineAndColumn(std::string_view text, std::size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < text.size() && i + 1 < byte; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

// Replaced in one pass, so the ~ of an escape is not escaped again: a/b~c becomes a~1b~0c.
std::string escapePointer(std::string_view key) {
  std::string out;
  for (char c : key) {
    if (c == '~') {
      out += "~0";
    } else if (c == '/') {
      out += "~1";
    } else {
      out += c;
    }
  }
  return out;
}

JsonText parseJsonText(std::string_view text, const std::string& name) {
  JsonText out;
  PlacedBuilder builder(out);
  if (json::sax_parse(text.begin(), text.end(), &builder)) return out;
  if (builder.overflowPlace())
    throw ContentError(name, *builder.overflowPlace(), "holds a number too large to read");
  // Refusing a level stops the parse without a parse_error call, so there is no byte offset to
  // report; the place is cut to 40 characters.
  if (builder.tooDeepPlace())
    throw ContentError(name, builder.tooDeepPlace()->substr(0, 40) + "...",
                       "lists or objects nested deeper than " + std::to_string(kMaxDepth));
  throw ContentError(name, lineAndColumn(text, builder.errorByte()), "not valid JSON");
}

}  // namespace engine
