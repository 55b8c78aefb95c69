#include "engine/render/RibbonMesh.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kMerge = 1e-3f;
// Segments of a corner's curve per radian of turn, and at most.
constexpr float kSegmentsPerRadian = 4;
constexpr int kMaxSegments = 12;
// The longest quad: the line's fog is worked out at its corners, and over a longer quad the
// blend drifts visibly from the fog of the ground beneath.
constexpr float kMaxQuadLength = 10;

std::vector<Vec3> distinct(const std::vector<Vec3>& points) {
  std::vector<Vec3> out;
  out.reserve(points.size());
  for (const Vec3& p : points)
    if (out.empty() || glm::distance(out.back(), p) > kMerge) out.push_back(p);
  return out;
}

Vec2 acrossGround(Vec3 along) {
  const Vec2 flat{along.x, along.z};
  const float length = glm::length(flat);
  // Forward +Z has +X on its right.
  return length > 1e-6f ? Vec2{flat.y, -flat.x} / length : Vec2{1, 0};
}

// Long sides split into equal parts no longer than kMaxQuadLength.
std::vector<Vec3> shortSides(const std::vector<Vec3>& line) {
  std::vector<Vec3> out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) {
      const Vec3 from = line[i - 1], side = line[i] - from;
      const int parts = static_cast<int>(std::ceil(glm::length(side) / kMaxQuadLength));
      for (int k = 1; k < parts; ++k)
        out.push_back(from + side * (static_cast<float>(k) / static_cast<float>(parts)));
    }
    out.push_back(line[i]);
  }
  return out;
}

}  // namespace

std::vector<Vec3> smoothedLine(const std::vector<Vec3>& points, float cornerRadius) {
  const std::vector<Vec3> p = distinct(points);
  if (p.size() < 3 || cornerRadius <= 0) return p;
  std::vector<Vec3> out{p.front()};
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vec3 in = p[i] - p[i - 1], next = p[i + 1] - p[i];
    const float inLength = glm::length(in), outLength = glm::length(next);
    const Vec3 inDir = in / inLength, outDir = next / outLength;
    const float turn = std::acos(std::clamp(glm::dot(inDir, outDir), -1.0f, 1.0f));
    const float cut = std::min({cornerRadius, inLength / 2, outLength / 2});
    const int segments =
        std::clamp(static_cast<int>(std::ceil(turn * kSegmentsPerRadian)), 1, kMaxSegments);
    if (turn < 1e-3f || segments < 2) {
      out.push_back(p[i]);
      continue;
    }
    // A quadratic curve from the cut before the corner to the cut after it, the corner its
    // control point: it leaves and meets both sides along their own direction.
    const Vec3 a = p[i] - inDir * cut, b = p[i] + outDir * cut;
    for (int s = 0; s <= segments; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(segments);
      out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * p[i] + t * t * b);
    }
  }
  out.push_back(p.back());
  return distinct(out);
}

void appendRibbon(const std::vector<Vec3>& points, const RibbonShape& shape,
                  std::vector<RibbonVertex>& out) {
  const std::vector<Vec3> line = shortSides(smoothedLine(points, shape.cornerRadius));
  if (line.size() < 2) return;
  const float half = shape.width / 2;
  const float repeat = shape.textureLength > 0 ? shape.textureLength : 1;
  const Vec3 up{0, shape.heightOffset, 0};
  std::vector<RibbonVertex> left, right;
  left.reserve(line.size());
  right.reserve(line.size());
  float travelled = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0) travelled += glm::distance(line[i - 1], line[i]);
    // Across the mean of the two sides that meet here, so the edges stay parallel on a curve.
    const Vec3 before = i > 0 ? glm::normalize(line[i] - line[i - 1]) : Vec3{0, 0, 0};
    const Vec3 after = i + 1 < line.size() ? glm::normalize(line[i + 1] - line[i]) : Vec3{0, 0, 0};
    const Vec2 side = acrossGround(before + after);
    const Vec3 offset{side.x * half, 0, side.y * half};
    const float u = travelled / repeat;
    left.push_back({line[i] + up - offset, {u, 0}});
    right.push_back({line[i] + up + offset, {u, 1}});
  }
  out.reserve(out.size() + (line.size() - 1) * 6);
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    out.insert(out.end(), {left[i], right[i], right[i + 1], left[i], right[i + 1], left[i + 1]});
  }
}

}  // namespace engine
