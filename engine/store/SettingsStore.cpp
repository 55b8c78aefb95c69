/*
 * Finds the settings store among an engine's services, and throws std::logic_error when none was
 * provided instead of handing out a null.
 */
#include "engine/store/SettingsStore.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

SettingsStore& settings(Engine& engine) {
  SettingsStore* s = engine.findService<SettingsStore>();
  if (s == nullptr) throw std::logic_error("no settings store was provided to the engine");
  return *s;
}

SettingsStore& settings() {
  return settings(Engine::current());
}

}  // namespace engine
