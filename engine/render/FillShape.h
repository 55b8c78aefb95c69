#pragma once

#include <array>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

using FillTriangle = std::array<Vec2, 3>;

// The part of `r` a filled image shows at `amount` (0..1), as triangles. Origins:
// - Horizontal: 0 grows from the left edge, 1 from the right.
// - Vertical: 0 from the bottom, 1 from the top.
// - Radial360, about the centre: the sweep starts towards 0 the bottom, 1 the right, 2 the top,
//   3 the left edge.
// - Radial180, about the middle of edge 0 bottom, 1 left, 2 top, 3 right.
// - Radial90, about corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
// Radial fills sweep clockwise on screen when `clockwise`, else counter-clockwise.
std::vector<FillTriangle> fillTriangles(const Rect& r, Image::FillMethod method, int origin,
                                        bool clockwise, float amount);

}  // namespace engine
