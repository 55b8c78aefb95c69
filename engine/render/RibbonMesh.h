#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RibbonVertex {
  Vec3 position;
  Vec2 uv;  // u along the line in texture repeats, v across it (0 left, 1 right)
};

struct RibbonShape {
  float width = 1;
  float heightOffset = 0;
  float cornerRadius = 0;
  float textureLength = 1;  // metres per texture repeat
  friend bool operator==(const RibbonShape&, const RibbonShape&) = default;
};

// The centre line through `points` with every inner corner replaced by a curve that starts and
// ends up to `cornerRadius` before and after it (never past the middle of a side). Points closer
// together than a millimetre are merged.
std::vector<Vec3> smoothedLine(const std::vector<Vec3>& points, float cornerRadius);

// Appends the ribbon along `points` as a triangle list (six vertices a piece, no piece longer
// than ten metres), flat across the ground and raised by the shape's height offset; fewer than
// two distinct points add nothing.
void appendRibbon(const std::vector<Vec3>& points, const RibbonShape& shape,
                  std::vector<RibbonVertex>& out);

}  // namespace engine
