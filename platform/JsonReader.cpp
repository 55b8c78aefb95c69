/*
 * Parses JSON and reads it with type and range checks, reporting problems as a ConfigError that
 * names the file and place. Stepping into a member or element yields a new reader whose place is
 * extended by that step, so a failed check deep inside still tells its full path.
 */
#include "platform/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// RFC 6901 escaping of a member name inside a JSON pointer.
std::string pointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    // Escaping in a single pass keeps the added "~" from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

}  // namespace

nlohmann::json JsonReader::parse(std::string_view text, const std::string& file) {
  // parse_error derives from exception, so it must be caught first to keep its byte position.
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    throw ConfigError(file, "byte " + std::to_string(e.byte), "not valid JSON");
  } catch (const nlohmann::json::exception&) {
    // A number too large for a double is refused with out_of_range rather than parse_error.
    throw ConfigError(file, "", "holds a number out of range");
  }
}

nlohmann::json JsonReader::parseFile(const std::filesystem::path& path) {
  // Binary mode leaves line ends untouched, so the byte position in an error fits the file.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ConfigError(path.string(), "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return parse(text.str(), path.string());
}

void JsonReader::fail(const std::string& problem) const {
  throw ConfigError(file_, place_, problem);
}

JsonReader JsonReader::member(const std::string& key) const {
  expectObject();
  auto it = value_->find(key);
  // Built before the check so that the error can name the missing member.
  const std::string place = place_ + "/" + pointerToken(key);
  if (it == value_->end()) throw ConfigError(file_, place, "missing");
  return JsonReader(*it, file_, place);
}

JsonReader JsonReader::element(size_t index) const {
  expectArray();
  // The index must be inside the array; past its end at() throws the library's own exception, not
  // a ConfigError.
  return JsonReader(value_->at(index), file_, place_ + "/" + std::to_string(index));
}

// Answers false for a value that is not an object, where member() would throw.
bool JsonReader::has(const std::string& key) const {
  return value_->is_object() && value_->contains(key);
}

void JsonReader::expectObject() const {
  if (!value_->is_object()) fail("must be an object");
}

void JsonReader::expectArray() const {
  if (!value_->is_array()) fail("must be an array");
}

void JsonReader::onlyMembers(std::initializer_list<std::string_view> known) const {
  expectObject();
  for (const auto& [key, unused] : value_->items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      throw ConfigError(file_, place_ + "/" + pointerToken(key), "unknown member");
}

bool JsonReader::asBool() const {
  if (!value_->is_boolean()) fail("must be true or false");
  return value_->get<bool>();
}

int64_t JsonReader::asInt(int64_t min, int64_t max) const {
  if (!value_->is_number_integer()) fail("must be a whole number");
  int64_t v = 0;
  // Compared with max before the cast, because 18446744073709551615 would turn into -1.
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<uint64_t>();
    if (u > static_cast<uint64_t>(max)) fail("must be at most " + std::to_string(max));
    v = static_cast<int64_t>(u);
  } else {
    v = value_->get<int64_t>();
  }
  if (v < min || v > max)
    fail("must be between " + std::to_string(min) + " and " + std::to_string(max));
  return v;
}

double JsonReader::asNumber(double min, double max) const {
  if (!value_->is_number()) fail("must be a number");
  const double v = value_->get<double>();
  // NaN compares false with both bounds, so it needs the separate test.
  if (!std::isfinite(v) || v < min || v > max) {
    std::ostringstream range;
    range << "must be between " << min << " and " << max;
    fail(range.str());
  }
  return v;
}

std::string JsonReader::asString() const {
  if (!value_->is_string()) fail("must be a text");
  return value_->get<std::string>();
}

}  // namespace platform
