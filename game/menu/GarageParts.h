#pragma once

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"

// What the garage's panels share: the tint property their colours go to, showing a button, and
// a bounds-checked look-up into a content list.
namespace game::garage {

inline constexpr const char* kTint = "_Tint";

inline void show(const engine::Handle<engine::Button>& b, bool on) {
  if (b) b->object().setActive(on);
}

template <class T>
T* at(std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
template <class T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}

}  // namespace game::garage
