#pragma once

#include <array>

#include "engine/core/Math.h"

namespace engine {

// The six planes of a view-projection (OpenGL clip space), to skip shapes no part of which can
// show: on software GL every vertex sent costs, seen or not.
class Frustum {
 public:
  explicit Frustum(const Mat4& viewProj);
  // False only when the sphere lies wholly outside one plane.
  bool mayShow(Vec3 centre, float radius) const;

 private:
  std::array<Vec4, 6> planes_{};  // xyz normal (unnormalised, pointing in), w offset
};

// A sphere around an instance's unit shape (centred on the origin, extents of 1) placed by `model`.
float unitShapeRadius(const Mat4& model);

}  // namespace engine
