#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/core/Math.h"

namespace engine {

// The largest content file read (the city's map is far below it).
inline constexpr std::uintmax_t kContentFileLimit = std::uintmax_t{64} << 20;

// A place in a parsed content file. Every read checks the type and range and, when the value is
// wrong or missing, throws ContentError naming the file, the place and the problem. Members not
// read by the loader are reported by `finish()`, so a misspelt field never goes unnoticed.
class ContentNode {
 public:
  // Reads and parses a whole file through readFileWhole (engine/core/ReadFile.h), bounded by
  // kContentFileLimit; syntax errors name the line and column, numbers too large their place.
  static ContentNode load(const std::filesystem::path& file);
  // Parses text that came from elsewhere (a remote value, a test); `name` stands for the file.
  static ContentNode parse(std::string_view text, std::string name);

  ContentNode(const ContentNode&) = default;
  ContentNode& operator=(const ContentNode&) = default;
  ~ContentNode();

  const std::string& file() const;
  const std::string& place() const { return place_; }
  [[noreturn]] void fail(const std::string& problem) const;

  enum class Kind { Null, Flag, Integer, Number, Text, List, Object };
  Kind kind() const;
  bool has(std::string_view key) const;
  bool isObject() const;
  bool isArray() const;
  // The member names of this object, in file order; each counts as read.
  std::vector<std::string> keys() const;

  // Required members.
  int integer(std::string_view key, int min, int max) const;
  float number(std::string_view key, float min, float max) const;
  bool flag(std::string_view key) const;
  std::string text(std::string_view key) const;
  Vec3 vec3(std::string_view key) const;
  Color color(std::string_view key) const;        // [r, g, b] or [r, g, b, a], each 0..1
  ContentNode child(std::string_view key) const;  // an object
  ContentNode field(std::string_view key) const;  // a member of any kind
  std::vector<ContentNode> items(std::string_view key) const;  // a required array

  // Optional members: the fallback when absent, still checked when present.
  int integer(std::string_view key, int min, int max, int fallback) const;
  float number(std::string_view key, float min, float max, float fallback) const;
  bool flag(std::string_view key, bool fallback) const;
  std::string text(std::string_view key, const std::string& fallback) const;
  std::vector<ContentNode> itemsOrEmpty(std::string_view key) const;
  std::optional<ContentNode> childIfPresent(std::string_view key) const;

  // This node itself as a value (for arrays of plain values).
  bool asFlag() const;
  int asInteger(int min, int max) const;
  int64_t asLong(int64_t min, int64_t max) const;
  float asNumber(float min, float max) const;
  double asDouble(double min, double max) const;
  std::string asText() const;
  Vec3 asVec3() const;
  Color asColor() const;
  std::vector<ContentNode> asItems() const;

  // Throws for members of this object that no read touched.
  void finish() const;

 private:
  struct Document;
  ContentNode(std::shared_ptr<Document> doc, const nlohmann::json* value, std::string place);
  const nlohmann::json& member(std::string_view key) const;
  const nlohmann::json* find(std::string_view key) const;
  ContentNode at(std::string_view key, const nlohmann::json& v) const;

  std::shared_ptr<Document> doc_;
  const nlohmann::json* value_;
  std::string place_;
};

}  // namespace engine
