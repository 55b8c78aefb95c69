#pragma once

#include "engine/core/Visual.h"

namespace game {

// The marked platform of a drop, park or coupling zone: its colour pulses towards green while
// the zone waits, and settles on green once it is done.
void pulseZonePlatform(engine::Visual& platform);
void settleZonePlatform(engine::Visual& platform, float duration);

}  // namespace game
