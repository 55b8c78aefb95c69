/*
 * Checks the triangles that fillTriangles makes for a partly filled rectangle, without drawing
 * them. A table of cases gives the fill method, origin, direction and amount, and each result is
 * judged three ways: its total area, one point that must be covered and one that must not, and
 * that no corner leaves the rectangle.
 */
#include <gtest/gtest.h>

#include "engine/render/FillShape.h"

namespace {

using engine::FillTriangle;
using engine::Image;
using engine::Rect;
using engine::Vec2;
using Method = Image::FillMethod;

// Adds up half the cross product of two sides of each triangle. The absolute value makes winding
// irrelevant, and overlapping triangles count twice, so an overlap shows up as too much area.
float area(const std::vector<FillTriangle>& triangles) {
  float a = 0;
  for (const FillTriangle& t : triangles) {
    const Vec2 u = t[1] - t[0], v = t[2] - t[0];
    a += std::abs(u.x * v.y - u.y * v.x) / 2;
  }
  return a;
}

// A point is in a triangle when it lies on the same side of all three edges. Either winding will
// do, and a point on an edge counts as covered.
bool covers(const std::vector<FillTriangle>& triangles, Vec2 p) {
  for (const FillTriangle& t : triangles) {
    const auto side = [&](Vec2 a, Vec2 b) {
      return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
    if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  Method method;
  // Its meaning depends on the method: 0 is left for Horizontal but bottom for Vertical and
  // Radial360.
  int origin;
  bool clockwise;
  float amount;
  // Differs from the amount where a radial sweep measures angle. In "corner half" the 45° ray
  // leaves out a triangle of 100 x 100 / 2 = 5000 from 20000, so 0.75 is shown.
  float areaShare;  // of the whole rectangle
  Vec2 inside;      // fractions of the rectangle
  Vec2 outside;
};

// A 200 x 100 rectangle at (100, 50): the area shown and which side it grows from.
TEST(FillShapeTest, FillsGrowFromTheirOriginInTheirDirection) {
  const Rect r{{100, 50}, {300, 150}};
  const std::vector<FillCase> cases{
      {"left", Method::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
      {"right", Method::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {"bottom", Method::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.2f}, {0.5f, 0.8f}},
      {"top", Method::Vertical, 1, true, 0.5f, 0.5f, {0.5f, 0.8f}, {0.5f, 0.2f}},
      // From the bottom, clockwise on screen: the first quarter is the bottom-left quarter.
      {"ring cw", Method::Radial360, 0, true, 0.25f, 0.25f, {0.3f, 0.1f}, {0.7f, 0.1f}},
      {"ring ccw", Method::Radial360, 0, false, 0.25f, 0.25f, {0.7f, 0.1f}, {0.3f, 0.1f}},
      {"ring half", Method::Radial360, 2, true, 0.5f, 0.5f, {0.9f, 0.5f}, {0.1f, 0.5f}},
      {"ring full", Method::Radial360, 1, true, 1, 1, {0.01f, 0.99f}, {2, 2}},
      {"half disc", Method::Radial180, 0, true, 0.5f, 0.5f, {0.1f, 0.9f}, {0.9f, 0.9f}},
      {"corner", Method::Radial90, 0, false, 1, 1, {0.99f, 0.99f}, {2, 2}},
      // Half the sweep from the corner of a 2:1 rectangle: everything below its diagonal at 45°.
      {"corner half", Method::Radial90, 0, false, 0.5f, 0.75f, {0.9f, 0.2f}, {0.2f, 0.9f}},
      {"empty", Method::Radial360, 0, true, 0, 0, {2, 2}, {0.5f, 0.5f}},
  };
  const Vec2 size = r.size();
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = engine::fillTriangles(r, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(area(t), c.areaShare * size.x * size.y, 1);
    // An inside point of {2, 2} means there is nothing to look for, as in the empty case. As an
    // outside point it simply lies beyond the rectangle.
    if (c.inside.x <= 1) {
      EXPECT_TRUE(covers(t, r.min + c.inside * size));
    }
    EXPECT_FALSE(covers(t, r.min + c.outside * size));
    for (const FillTriangle& tri : t)
      for (const Vec2 p : tri) {
        EXPECT_GE(p.x, r.min.x - 1e-3f);
        EXPECT_LE(p.x, r.max.x + 1e-3f);
        EXPECT_GE(p.y, r.min.y - 1e-3f);
        EXPECT_LE(p.y, r.max.y + 1e-3f);
      }
  }
}

}  // namespace
