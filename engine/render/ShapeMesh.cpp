/*
 * Builds the unit shapes as plain vertex and index lists, each centred on the origin and at most
 * one unit across, so the scale in a model matrix becomes the shape's size. Each maker returns a
 * fresh mesh and shares no state. Triangles run counter-clockwise seen from the side their normals
 * face, and vertices are duplicated wherever a normal or texture coordinate has to change.
 */
#include "engine/render/ShapeMesh.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

uint32_t vertexCount(const MeshData& m) {
  return static_cast<uint32_t>(m.vertices.size());
}

// A quad from four corners in order around its face (a b c d), wound outward along `normal`.
void addFace(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  // Taken before the pushes, so the indices below count from this face's first corner.
  const uint32_t base = vertexCount(m);
  m.vertices.push_back({a, normal, {0, 0}});
  m.vertices.push_back({b, normal, {1, 0}});
  m.vertices.push_back({c, normal, {1, 1}});
  m.vertices.push_back({d, normal, {0, 1}});
  // Only a, b and c are tested, so d must lie in their plane. Corners given clockwise get their
  // triangles reversed instead of facing inward.
  const bool outward = glm::dot(glm::cross(b - a, c - a), normal) > 0;
  if (outward)
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// Two triangles per cell of a (rows + 1) x (cols + 1) vertex grid laid out row by row; `flip`
// reverses the winding when the grid runs the other way round its surface.
void addGridIndices(MeshData& m, uint32_t base, int rows, int cols, bool flip) {
  // With 4 columns a row holds 5 vertices, so from base 0 the cell at row 1, column 2 has corners
  // 7, 8, 12 and 13.
  const auto stride = static_cast<uint32_t>(cols + 1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
      const uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      if (flip)
        m.indices.insert(m.indices.end(), {i0, i1, i2, i1, i3, i2});
      else
        m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
    }
}

}  // namespace

MeshData makeBox() {
  MeshData m;
  const float h = 0.5f;
  addFace(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  addFace(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  addFace(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  addFace(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  addFace(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  addFace(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  return m;
}

// Both counts must be at least 1, since they are divisors. With 2 rings and 4 segments this gives
// 15 vertices and 48 indices.
MeshData makeSphere(int rings, int segments) {
  MeshData m;
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float polar = v * std::numbers::pi_v<float>;  // 0 at the top
    // The last column repeats the first one's position with u = 1; sharing vertices would run the
    // texture backwards across the last segment.
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float az = u * kTau;
      const Vec3 n{std::sin(polar) * std::cos(az), std::cos(polar), std::sin(polar) * std::sin(az)};
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  // Rows run from the top down here, opposite to the cylinder's side, hence the flip.
  addGridIndices(m, 0, rings, segments, true);
  // The rows at the poles make zero-area triangles, which rasterise to nothing.
  return m;
}

MeshData makeCylinder(int segments) {
  MeshData m;
  const uint32_t side = vertexCount(m);
  for (int row = 0; row <= 1; ++row) {
    const float y = row == 0 ? -0.5f : 0.5f;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const Vec3 n{std::cos(u * kTau), 0, std::sin(u * kTau)};
      m.vertices.push_back({Vec3(n.x * 0.5f, y, n.z * 0.5f), n, {u, static_cast<float>(row)}});
    }
  }
  addGridIndices(m, side, 1, segments, false);
  // The caps need their own rim vertices because their normals point along y, not outward. With 8
  // segments the side takes 0 to 17, and the top cap's centre is 18.
  for (const float y : {0.5f, -0.5f}) {
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    const uint32_t centre = vertexCount(m);
    m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(segments) * kTau;
      const Vec2 c{std::cos(a), std::sin(a)};
      // Maps the rim's -1..1 to 0..1, a circle cut from the texture.
      m.vertices.push_back({Vec3(c.x * 0.5f, y, c.y * 0.5f), n, c * 0.5f + 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
      const uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
      // The angle turns from +x towards +z, which is clockwise seen from above, so the top cap
      // swaps its rim vertices.
      if (y > 0)
        m.indices.insert(m.indices.end(), {centre, b, a});
      else
        m.indices.insert(m.indices.end(), {centre, a, b});
    }
  }
  return m;
}

// One-sided: both triangles face up.
MeshData makeQuad() {
  MeshData m;
  // u runs along +z (a strip's length), v across it along +x.
  m.vertices.push_back({{-0.5f, 0, -0.5f}, kUp, {0, 0}});
  m.vertices.push_back({{-0.5f, 0, 0.5f}, kUp, {1, 0}});
  m.vertices.push_back({{0.5f, 0, 0.5f}, kUp, {1, 1}});
  m.vertices.push_back({{0.5f, 0, -0.5f}, kUp, {0, 1}});
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

}  // namespace engine
