/*
 * Cuts a rectangle down to its filled part. Straight fills become one smaller box; radial fills
 * become a fan of triangles about a pivot, each outer point found by following a ray to the
 * rectangle's edge. Angles are in degrees, counter-clockwise from the right with y up, so a
 * clockwise fill is a negative sweep.
 */
#include "engine/render/FillShape.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {
namespace {

constexpr float kDegrees = std::numbers::pi_v<float> / 180;
constexpr float kStep = 5;  // degrees between samples of a radial edge

std::vector<FillTriangle> box(Vec2 min, Vec2 max) {
  if (max.x <= min.x || max.y <= min.y) return {};
  return {{min, {max.x, min.y}, max}, {min, max, {min.x, max.y}}};
}

// Where a ray from `c` (inside or on the edge of `r`) at `degrees` leaves the rectangle.
Vec2 exitPoint(const Rect& r, Vec2 c, float degrees) {
  // Each axis gives the distance along the ray to the side it heads for, and the nearer side wins.
  // From the centre of a 4 by 2 rectangle at 45 degrees, tx is 2.83 and ty 1.41, so the ray leaves
  // through the top. The 1e-6 band matters because cos(90 degrees) is not exactly zero in floats:
  // with the pivot on a side, that residue could give distance 0 and collapse the ray.
  const Vec2 d{std::cos(degrees * kDegrees), std::sin(degrees * kDegrees)};
  constexpr float kNone = std::numeric_limits<float>::max();
  const float tx = d.x > 1e-6f    ? (r.max.x - c.x) / d.x
                   : d.x < -1e-6f ? (r.min.x - c.x) / d.x
                                  : kNone;
  const float ty = d.y > 1e-6f    ? (r.max.y - c.y) / d.y
                   : d.y < -1e-6f ? (r.min.y - c.y) / d.y
                                  : kNone;
  return c + d * std::max(std::min(tx, ty), 0.0f);
}

// A fan about `c` from `start` degrees through `sweep` degrees (negative: clockwise), with a
// sample at every corner it passes so the rectangle's corners stay sharp.
std::vector<FillTriangle> fan(const Rect& r, Vec2 c, float start, float sweep) {
  std::vector<float> angles{start, start + sweep};
  for (float a = kStep; a < std::abs(sweep); a += kStep)
    angles.push_back(start + std::copysign(a, sweep));
  for (const Vec2 corner : {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}) {
    // A pivot lying on a corner has no direction to it.
    if (glm::length(corner - c) < 1e-4f) continue;
    const float a = std::atan2(corner.y - c.y, corner.x - c.x) / kDegrees;
    // atan2 answers within -180..180 while a sweep can reach 540, so whole turns are tried. For
    // start 180 and sweep 90, a corner at -135 becomes 225, where the product is 45 * -45,
    // negative, meaning strictly between the ends.
    for (const float turn : {-720.0f, -360.0f, 0.0f, 360.0f, 720.0f}) {
      const float t = a + turn;
      if ((t - start) * (t - start - sweep) < 0) angles.push_back(t);
    }
  }
  // Neighbours in angle form the triangles, so a clockwise sweep is also emitted in rising order.
  std::sort(angles.begin(), angles.end());
  std::vector<FillTriangle> out;
  for (size_t i = 0; i + 1 < angles.size(); ++i)
    out.push_back({c, exitPoint(r, c, angles[i]), exitPoint(r, c, angles[i + 1])});
  return out;
}

}  // namespace

std::vector<FillTriangle> fillTriangles(const Rect& r, Image::FillMethod method, int origin,
                                        bool clockwise, float amount) {
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {};
  // Wraps any origin into 0..3, negatives included: -1 becomes 3. The array lookups below rely on
  // it.
  origin = ((origin % 4) + 4) % 4;
  const Vec2 size = r.size();
  const float turn = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case Image::FillMethod::Horizontal:
      return origin % 2 == 0 ? box(r.min, {r.min.x + size.x * amount, r.max.y})
                             : box({r.max.x - size.x * amount, r.min.y}, r.max);
    case Image::FillMethod::Vertical:
      return origin % 2 == 0 ? box(r.min, {r.max.x, r.min.y + size.y * amount})
                             : box({r.min.x, r.max.y - size.y * amount}, r.max);
    case Image::FillMethod::Radial360: {
      constexpr std::array<float, 4> towards{-90, 0, 90, 180};  // bottom, right, top, left
      return fan(r, r.center(), towards[origin], turn * 360 * amount);
    }
    case Image::FillMethod::Radial180: {
      // Edge middles and their outward directions: bottom, left, top, right.
      const std::array<Vec2, 4> centres{Vec2{r.center().x, r.min.y}, Vec2{r.min.x, r.center().y},
                                        Vec2{r.center().x, r.max.y}, Vec2{r.max.x, r.center().y}};
      constexpr std::array<float, 4> outward{-90, 180, 90, 0};
      // Starts along the edge itself. For the bottom edge, counter-clockwise runs from 0 to 180
      // and clockwise from 180 to 0.
      const float start = outward[origin] + (clockwise ? 270.0f : 90.0f);
      return fan(r, centres[origin], start, turn * 180 * amount);
    }
    case Image::FillMethod::Radial90: {
      const std::array<Vec2, 4> corners{r.min, Vec2{r.min.x, r.max.y}, r.max,
                                        Vec2{r.max.x, r.min.y}};
      constexpr std::array<float, 4> inward{45, -45, -135, 135};
      // The inward diagonal less or plus 45 is one of the corner's two sides: bottom-left starts
      // at 0 counter-clockwise, at 90 clockwise.
      const float start = inward[origin] + (clockwise ? 45.0f : -45.0f);
      return fan(r, corners[origin], start, turn * 90 * amount);
    }
  }
  return {};
}

}  // namespace engine
