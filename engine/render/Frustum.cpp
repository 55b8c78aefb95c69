#include "engine/render/Frustum.h"

namespace engine {

Frustum::Frustum(const Mat4& m) {
  const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const Vec4 w = row(3);
  for (int i = 0; i < 3; ++i) {
    planes_[2 * i] = w + row(i);
    planes_[2 * i + 1] = w - row(i);
  }
}

bool Frustum::mayShow(Vec3 centre, float radius) const {
  for (const Vec4& p : planes_) {
    const Vec3 n(p);
    if (glm::dot(n, centre) + p.w < -radius * glm::length(n)) return false;
  }
  return true;
}

float unitShapeRadius(const Mat4& model) {
  // Half the sum of the axes' lengths bounds every corner of the unit cube, however they turn.
  return 0.5f *
         (glm::length(Vec3(model[0])) + glm::length(Vec3(model[1])) + glm::length(Vec3(model[2])));
}

}  // namespace engine
