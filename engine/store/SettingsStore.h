#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;

// The persistent key-value store of the player's state: integer, float and string values under
// text keys. A read of an absent key, or of a key holding another type, gives the caller's
// default. Every write is visible to the next read at once and survives the process being killed.
class SettingsStore {
 public:
  enum class Type { Int, Float, String };

  virtual ~SettingsStore() = default;

  virtual int32_t getInt(const std::string& key, int32_t fallback = 0) const = 0;
  virtual float getFloat(const std::string& key, float fallback = 0) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setInt(const std::string& key, int32_t value) = 0;
  virtual void setFloat(const std::string& key, float value) = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // The type of the stored value, or none when the key is absent.
  virtual std::optional<Type> typeOf(const std::string& key) const = 0;
  virtual void deleteKey(const std::string& key) = 0;
  virtual void deleteAll() = 0;
  // All keys in key order, for tools and scripts.
  virtual std::vector<std::string> keys() const = 0;
};

// The store of the running engine (installed with Engine::provide<SettingsStore>).
SettingsStore& settings();
SettingsStore& settings(Engine& engine);

}  // namespace engine
