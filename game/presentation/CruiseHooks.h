#pragma once

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"

namespace game {

// The cruise-control side of the bus as the HUD's cruise button sees it. BusManager derives from
// it, raises `oncruise` (so BusManager::oncruise names this event) when cruise control is
// switched off, and answers whether cruise control is engaged.
class CruiseHooks {
 public:
  virtual ~CruiseHooks() = default;
  virtual bool cruiseEngaged() const = 0;

  static inline engine::Event<> oncruise;
};

inline const engine::StaticReset cruiseHooksReset{[] { CruiseHooks::oncruise.clear(); }};

}  // namespace game
