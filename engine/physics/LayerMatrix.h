#pragma once

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kLayerCount = 32;
inline constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr uint32_t layerBit(int layer) {
  return 1u << static_cast<uint32_t>(layer);
}

// Which layers touch which: symmetric, everything collides with everything at first.
class LayerMatrix {
 public:
  LayerMatrix() { rows_.fill(kAllLayers); }
  bool collide(int a, int b) const;
  void setCollide(int a, int b, bool on);
  // The layers that layer `a` touches, as a mask for raycasts.
  uint32_t mask(int a) const;

 private:
  std::array<uint32_t, kLayerCount> rows_;
};

}  // namespace engine
