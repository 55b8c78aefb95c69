/*
 * Typed lookups over one in-memory map: a value comes back when it was last written with the type
 * now asked for, else the fallback does.
 */
#include "engine/store/MemoryStore.h"

namespace engine {
namespace {
template <class T, class Map>
T read(const Map& values, const std::string& key, const T& fallback) {
  auto it = values.find(key);
  if (it == values.end()) return fallback;
  // get_if gives null when the variant holds another type, so getInt after setFloat yields the
  // fallback, not a rounded number.
  if (const T* v = std::get_if<T>(&it->second)) return *v;
  return fallback;
}
}  // namespace

int32_t MemoryStore::getInt(const std::string& key, int32_t fallback) const {
  return read(values_, key, fallback);
}

float MemoryStore::getFloat(const std::string& key, float fallback) const {
  return read(values_, key, fallback);
}

std::string MemoryStore::getString(const std::string& key, const std::string& fallback) const {
  return read(values_, key, fallback);
}

std::optional<SettingsStore::Type> MemoryStore::typeOf(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return static_cast<Type>(it->second.index());  // variant order is Int, Float, String
}

std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  // std::map iterates in key order, which gives the sorted list SettingsStore asks for.
  for (const auto& kv : values_)
    out.push_back(kv.first);
  return out;
}

}  // namespace engine
