#pragma once

#include <cstdint>

namespace engine {

// Seedable random source (xoshiro256**), identical on every platform for a given seed.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  float range(float minInclusive, float maxInclusive);
  // Float in [0, 1].
  float value();
  uint64_t next();

 private:
  uint64_t s_[4]{};
};

}  // namespace engine
