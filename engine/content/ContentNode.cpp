/*
 * Reads a parsed JSON document through nodes that check each value's kind and range and throw a
 * ContentError naming the file and place. Nodes share one Document and point into it, so the
 * values live as long as some node does. Lookups by key go through find(), which records the key
 * under the object's place. finish() compares that record with the members present, so it belongs
 * after the reads.
 */
#include "engine/content/ContentNode.h"

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/content/JsonText.h"
#include "engine/core/ReadFile.h"

namespace engine {

using nlohmann::json;

// The nodes hold pointers into `parsed`, so it must not change once parse() has returned the root.
// `touched` goes by place, so two nodes for the same object share one record.
struct ContentNode::Document {
  std::string name;
  JsonText parsed;
  std::map<std::string, std::set<std::string>> touched;  // place -> members read there
};

namespace {

// Words that complete "should be ..., not ..."; signed and unsigned whole numbers read the same to
// the file's author.
const char* typeName(const json& v) {
  switch (v.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::object:
      return "an object";
    case json::value_t::array:
      return "a list";
    case json::value_t::string:
      return "a text";
    case json::value_t::boolean:
      return "true/false";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return "a whole number";
    case json::value_t::number_float:
      return "a number";
    default:
      return "something else";
  }
}

}  // namespace

ContentNode::ContentNode(std::shared_ptr<Document> doc, const json* value, std::string place)
    : doc_(std::move(doc)), value_(value), place_(std::move(place)) {}

ContentNode::~ContentNode() = default;

ContentNode ContentNode::parse(std::string_view text, std::string name) {
  auto doc = std::make_shared<Document>();
  doc->name = std::move(name);
  doc->parsed = parseJsonText(text, doc->name);
  // Taken before `doc` is moved from. The move passes on ownership without moving the Document, so
  // the pointer stays good.
  const json* root = &doc->parsed.root;
  return ContentNode(std::move(doc), root, "");
}

ContentNode ContentNode::load(const std::filesystem::path& file) {
  std::string text;
  try {
    text = readFileWhole(file, kContentFileLimit);
  } catch (const FileReadError& e) {
    // Rethrown as ContentError, so a file that cannot be read reaches the caller in the same form
    // as one with bad content.
    throw ContentError(file.string(), "", e.problem());
  }
  return parse(text, file.string());
}

const std::string& ContentNode::file() const {
  return doc_->name;
}

void ContentNode::fail(const std::string& problem) const {
  throw ContentError(doc_->name, place_, problem);
}

ContentNode::Kind ContentNode::kind() const {
  switch (value_->type()) {
    case json::value_t::boolean:
      return Kind::Flag;
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
      return Kind::Integer;
    case json::value_t::number_float:
      return Kind::Number;
    case json::value_t::string:
      return Kind::Text;
    case json::value_t::array:
      return Kind::List;
    case json::value_t::object:
      return Kind::Object;
    default:
      return Kind::Null;
  }
}

std::vector<std::string> ContentNode::keys() const {
  if (!value_->is_object()) fail(std::string("should be an object, not ") + typeName(*value_));
  std::vector<std::string> out;
  for (auto it = value_->begin(); it != value_->end(); ++it) {
    out.push_back(it.key());
    // Listing the keys counts as reading them all, so finish() accepts any member of an object
    // used as a table of names.
    doc_->touched[place_].insert(it.key());
  }
  return out;
}

bool ContentNode::isObject() const {
  return value_->is_object();
}
bool ContentNode::isArray() const {
  return value_->is_array();
}

const json* ContentNode::find(std::string_view key) const {
  if (!value_->is_object()) fail(std::string("should be an object, not ") + typeName(*value_));
  // Recorded even when the key is absent, so asking has() is enough to make an optional field
  // known to finish().
  doc_->touched[place_].insert(std::string(key));
  auto it = value_->find(key);
  return it == value_->end() ? nullptr : &*it;
}

bool ContentNode::has(std::string_view key) const {
  return find(key) != nullptr;
}

const json& ContentNode::member(std::string_view key) const {
  const json* v = find(key);
  // fail() throws, so the dereference below is reached only with a value.
  if (v == nullptr) fail("'" + std::string(key) + "' is missing");
  return *v;
}

ContentNode ContentNode::at(std::string_view key, const json& v) const {
  // `v` must belong to this node's document, as the new node keeps only a pointer to it. The key
  // is escaped because "/" separates the steps of a place.
  return ContentNode(doc_, &v, place_ + "/" + escapePointer(key));
}

bool ContentNode::asFlag() const {
  if (!value_->is_boolean()) fail(std::string("should be true or false, not ") + typeName(*value_));
  return value_->get<bool>();
}

int64_t ContentNode::asLong(int64_t min, int64_t max) const {
  // Looked up by place before the value's type is tested, so a number the parser listed as huge is
  // reported by its digit count however it is stored.
  if (const auto huge = doc_->parsed.hugeWholeNumbers.find(place_);
      huge != doc_->parsed.hugeWholeNumbers.end())
    fail("should be within " + std::to_string(min) + ".." + std::to_string(max) + ", not a " +
         std::to_string(huge->second) + "-digit whole number");
  // True for unsigned values as well; a value stored as floating point is refused even when it is
  // whole, such as 3.0.
  if (!value_->is_number_integer())
    fail(std::string("should be a whole number, not ") + typeName(*value_));
  // The conversion to int64_t below would wrap: 9223372036854775808 would turn negative and be
  // compared with the range as such.
  if (value_->is_number_unsigned() && value_->get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
    fail("should be within " + std::to_string(min) + ".." + std::to_string(max));
  const auto v = value_->get<int64_t>();
  if (v < min || v > max)
    fail("should be within " + std::to_string(min) + ".." + std::to_string(max) + ", not " +
         std::to_string(v));
  return v;
}

int ContentNode::asInteger(int min, int max) const {
  // The bounds are ints, so whatever asLong() lets through fits the cast.
  return static_cast<int>(asLong(min, max));
}

double ContentNode::asDouble(double min, double max) const {
  if (!value_->is_number()) fail(std::string("should be a number, not ") + typeName(*value_));
  const auto v = value_->get<double>();
  // Written as "not inside" rather than "outside" so that NaN, which fails both comparisons, is
  // refused.
  if (!(v >= min && v <= max)) {
    std::ostringstream s;
    s << "should be within " << min << ".." << max << ", not " << v;
    fail(s.str());
  }
  return v;
}

float ContentNode::asNumber(float min, float max) const {
  // The range is checked as a double, before narrowing can round the value.
  return static_cast<float>(asDouble(min, max));
}

std::string ContentNode::asText() const {
  if (!value_->is_string()) fail(std::string("should be a text, not ") + typeName(*value_));
  return value_->get<std::string>();
}

std::vector<ContentNode> ContentNode::asItems() const {
  if (!value_->is_array()) fail(std::string("should be a list, not ") + typeName(*value_));
  std::vector<ContentNode> out;
  // Each entry's place ends in its index from 0, so an error in the third entry of /levels names
  // /levels/2.
  for (size_t i = 0; i < value_->size(); ++i)
    out.push_back(ContentNode(doc_, &(*value_)[i], place_ + "/" + std::to_string(i)));
  return out;
}

Vec3 ContentNode::asVec3() const {
  const auto parts = asItems();
  // The count is checked before the entries are indexed. Each entry then checks itself, so a bad y
  // is reported at the place ending in /1.
  if (parts.size() != 3) fail("should be a list of 3 numbers [x, y, z]");
  constexpr float kFar = 1e6f;
  return {parts[0].asNumber(-kFar, kFar), parts[1].asNumber(-kFar, kFar),
          parts[2].asNumber(-kFar, kFar)};
}

Color ContentNode::asColor() const {
  const auto parts = asItems();
  if (parts.size() != 3 && parts.size() != 4) fail("should be a colour [r, g, b] or [r, g, b, a]");
  // Alpha is 1, the top of its range, unless a fourth entry gives it.
  Color c{parts[0].asNumber(0, 1), parts[1].asNumber(0, 1), parts[2].asNumber(0, 1), 1};
  if (parts.size() == 4) c.a = parts[3].asNumber(0, 1);
  return c;
}

int ContentNode::integer(std::string_view key, int min, int max) const {
  // A missing key fails at this object's place, a bad value at the member's own: for "size" in
  // /box, /box against /box/size. The other readers by key work the same way.
  return at(key, member(key)).asInteger(min, max);
}
float ContentNode::number(std::string_view key, float min, float max) const {
  return at(key, member(key)).asNumber(min, max);
}
bool ContentNode::flag(std::string_view key) const {
  return at(key, member(key)).asFlag();
}
std::string ContentNode::text(std::string_view key) const {
  return at(key, member(key)).asText();
}
Vec3 ContentNode::vec3(std::string_view key) const {
  return at(key, member(key)).asVec3();
}
Color ContentNode::color(std::string_view key) const {
  return at(key, member(key)).asColor();
}
ContentNode ContentNode::child(std::string_view key) const {
  ContentNode c = at(key, member(key));
  // Called on `c`, so the error names the child's place and not this object's.
  if (!c.isObject()) c.fail(std::string("should be an object, not ") + typeName(*c.value_));
  return c;
}
ContentNode ContentNode::field(std::string_view key) const {
  return at(key, member(key));
}

std::vector<ContentNode> ContentNode::items(std::string_view key) const {
  return at(key, member(key)).asItems();
}

int ContentNode::integer(std::string_view key, int min, int max, int fallback) const {
  // The fallback covers only an absent key and is not checked against min..max. A key that is
  // present with null or a wrong value still fails.
  return has(key) ? integer(key, min, max) : fallback;
}
float ContentNode::number(std::string_view key, float min, float max, float fallback) const {
  return has(key) ? number(key, min, max) : fallback;
}
bool ContentNode::flag(std::string_view key, bool fallback) const {
  return has(key) ? flag(key) : fallback;
}
std::string ContentNode::text(std::string_view key, const std::string& fallback) const {
  return has(key) ? text(key) : fallback;
}
std::vector<ContentNode> ContentNode::itemsOrEmpty(std::string_view key) const {
  return has(key) ? items(key) : std::vector<ContentNode>{};
}
std::optional<ContentNode> ContentNode::childIfPresent(std::string_view key) const {
  if (!has(key)) return std::nullopt;
  return child(key);
}

void ContentNode::finish() const {
  if (!value_->is_object()) return;
  // If nothing was read here this creates an empty record, and the first member found is reported.
  // Only this object's own members are checked; nested objects have their own places and need
  // their own finish().
  const auto& seen = doc_->touched[place_];
  for (auto it = value_->begin(); it != value_->end(); ++it)
    if (!seen.contains(it.key())) fail("'" + it.key() + "' is not a known field here");
}

}  // namespace engine
