#pragma once

#include <optional>
#include <string>

#include "engine/store/SettingsStore.h"

namespace game {

// The type the game reads a stored key as, or none for a key it does not read (a key it does not
// know may hold anything). A start-up check names keys whose value does not fit.
std::optional<engine::SettingsStore::Type> storedTypeOf(const std::string& key);

}  // namespace game
