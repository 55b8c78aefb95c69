#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

namespace {

using engine::Frustum;
using engine::Mat4;
using engine::Vec3;

// A camera at the origin looking along +z, 90 degrees across, seeing from 1 m to 100 m.
Frustum view() {
  const Mat4 proj = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 100.0f);
  const Mat4 look = glm::lookAtLH(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(0, 1, 0));
  return Frustum(proj * look);
}

TEST(Frustum, KeepsWhatCanShowAndDropsWhatLiesWhollyOutside) {
  const struct {
    Vec3 centre;
    float radius;
    bool shows;
  } cases[] = {
      {{0, 0, 10}, 1, true},        // straight ahead
      {{0, 0, -10}, 1, false},      // behind
      {{0, 0, -10}, 12, true},      // behind but reaching into the view
      {{30, 0, 10}, 1, false},      // off to the right
      {{30, 0, 10}, 15, true},      // straddling the right plane
      {{0, 0, 150}, 10, false},     // past the far plane
      {{0, 0, 0.5f}, 0.1f, false},  // before the near plane
  };
  const Frustum f = view();
  for (const auto& c : cases)
    EXPECT_EQ(f.mayShow(c.centre, c.radius), c.shows)
        << c.centre.x << "," << c.centre.y << "," << c.centre.z << " r " << c.radius;
}

TEST(Frustum, TheUnitShapeRadiusBoundsEveryCornerHoweverItTurns) {
  Mat4 m = glm::translate(Mat4(1), Vec3(3, 4, 5));
  m = glm::rotate(m, 0.7f, glm::normalize(Vec3(1, 2, 3)));
  m = glm::scale(m, Vec3(4, 0.5f, 10));
  const float r = engine::unitShapeRadius(m);
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
    EXPECT_LE(glm::distance(Vec3(m * engine::Vec4(corner, 1)), Vec3(m[3])), r + 1e-4f);
  }
  EXPECT_LE(r, 0.5f * (4 + 0.5f + 10) + 1e-4f);
}

}  // namespace
