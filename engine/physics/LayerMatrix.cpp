/*
 * Keeps one 32-bit row per layer, where bit b of row a tells whether the two collide; layer
 * numbers are checked before they index or shift.
 */
#include "engine/physics/LayerMatrix.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
void check(int layer) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range("layer " + std::to_string(layer) + " is outside 0..31");
}
}  // namespace

bool LayerMatrix::collide(int a, int b) const {
  check(a);
  check(b);
  return (rows_[static_cast<size_t>(a)] & layerBit(b)) != 0;
}

// Both rows are written to keep the matrix symmetric: for 3 and 5, bit 5 of row 3 and bit 3 of row
// 5.
void LayerMatrix::setCollide(int a, int b, bool on) {
  check(a);
  check(b);
  auto set = [on](uint32_t& row, int bit) {
    row = on ? (row | layerBit(bit)) : (row & ~layerBit(bit));
  };
  set(rows_[static_cast<size_t>(a)], b);
  set(rows_[static_cast<size_t>(b)], a);
}

uint32_t LayerMatrix::mask(int a) const {
  check(a);
  return rows_[static_cast<size_t>(a)];
}

}  // namespace engine
