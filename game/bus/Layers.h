#pragma once

namespace game {

// The physics layers the road's rules read. Content places objects on them; the code only
// compares the numbers.

// Explosive road furniture (gas tanks, barrels): a bus touching one sets off its explosion
// effect at the contact point. The contact still counts as a hit.
inline constexpr int kExplosiveLayer = 9;
// Things the bus may touch without harm (kerbs, ramps, soft props): the hit sound plays and
// nothing else happens.
inline constexpr int kHarmlessLayer = 13;
// Trailers: touching one costs nothing, and a trailer knocks fences over as the bus does.
inline constexpr int kTrailerLayer = 19;

}  // namespace game
