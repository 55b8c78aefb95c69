#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/ConfigError.h"

namespace platform {

// Typed reads of a parsed JSON document that fail with a ConfigError naming the file and the
// place. Include this header only in the few .cpp files that read data files: nlohmann's full
// header is slow to compile.
class JsonReader {
 public:
  // Parses `text`; a syntax error becomes a ConfigError at the offending byte.
  static nlohmann::json parse(std::string_view text, const std::string& file);
  // Reads and parses a whole file.
  static nlohmann::json parseFile(const std::filesystem::path& path);

  JsonReader(const nlohmann::json& value, std::string file, std::string place = "")
      : value_(&value), file_(std::move(file)), place_(std::move(place)) {}

  const nlohmann::json& value() const { return *value_; }
  const std::string& place() const { return place_; }
  const std::string& file() const { return file_; }
  [[noreturn]] void fail(const std::string& problem) const;

  // The member `key` of this object (which must exist), or an element of this array.
  JsonReader member(const std::string& key) const;
  JsonReader element(size_t index) const;
  bool has(const std::string& key) const;
  void expectObject() const;
  void expectArray() const;
  // Fails on a member that is not in `known`, which catches misspelt keys.
  void onlyMembers(std::initializer_list<std::string_view> known) const;

  bool asBool() const;
  int64_t asInt(int64_t min, int64_t max) const;
  double asNumber(double min, double max) const;
  std::string asString() const;

 private:
  const nlohmann::json* value_;
  std::string file_;
  std::string place_;
};

}  // namespace platform
