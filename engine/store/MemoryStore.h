/*
 * Holds settings in an ordered map of variants that lives and dies with the object, so a write
 * replaces both the old value and its type.
 */
#pragma once

#include <map>
#include <variant>

#include "engine/store/SettingsStore.h"

namespace engine {

// The settings store kept in memory only, for tests and throw-away runs.
class MemoryStore final : public SettingsStore {
 public:
  int32_t getInt(const std::string& key, int32_t fallback = 0) const override;
  float getFloat(const std::string& key, float fallback = 0) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setInt(const std::string& key, int32_t value) override { values_[key] = value; }
  void setFloat(const std::string& key, float value) override { values_[key] = value; }
  void setString(const std::string& key, const std::string& value) override {
    values_[key] = value;
  }
  bool hasKey(const std::string& key) const override { return values_.contains(key); }
  std::optional<Type> typeOf(const std::string& key) const override;
  // Erasing an absent key does nothing.
  void deleteKey(const std::string& key) override { values_.erase(key); }
  void deleteAll() override { values_.clear(); }
  std::vector<std::string> keys() const override;

 private:
  // The alternatives must stand in the order of SettingsStore::Type, because typeOf casts the
  // variant's index to it: a float has index 1, which is Type::Float.
  std::map<std::string, std::variant<int32_t, float, std::string>> values_;
};

}  // namespace engine
