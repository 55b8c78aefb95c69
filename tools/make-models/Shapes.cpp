/*
 * Builds indexed triangle meshes for a unit box, cylinder and sphere and merges them into larger
 * ones. The makers give outward triangles with normals and texture coordinates at unit size;
 * Mesh::append then places a copy, correcting normals and winding for the transform. Indices are
 * relative to the mesh that holds them, so code that adds to a filled mesh first notes how many
 * vertices are already there.
 */
#include "tools/make-models/Shapes.h"

#include <cmath>
#include <numbers>

namespace models {

using engine::Vec2;
using engine::Vec3;

// The other mesh must not be this one, since the vertices grow while it is read.
void Mesh::append(const Mesh& other, const engine::Mat4& place) {
  const auto first = static_cast<uint32_t>(vertices.size());
  // The inverse transpose keeps normals perpendicular under uneven sizes, where the plain matrix
  // would tilt them; it can change their length, so they are normalized below.
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(place)));
  // A mirroring size turns the winding inside out; swapping two corners turns it back.
  const bool mirrored = glm::determinant(glm::mat3(place)) < 0;
  for (const Vertex& v : other.vertices)
    vertices.push_back(
        {Vec3(place * engine::Vec4(v.position, 1)), glm::normalize(turn * v.normal), v.uv});
  for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    indices.push_back(first + other.indices[i]);
    indices.push_back(first + other.indices[mirrored ? i + 2 : i + 1]);
    indices.push_back(first + other.indices[mirrored ? i + 1 : i + 2]);
  }
}

namespace {

// Corners go round the face counter-clockwise; the two triangles share the diagonal from a to c.
void quad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
  const auto first = static_cast<uint32_t>(m.vertices.size());
  m.vertices.push_back({a, normal, {0, 0}});
  m.vertices.push_back({b, normal, {1, 0}});
  m.vertices.push_back({c, normal, {1, 1}});
  m.vertices.push_back({d, normal, {0, 1}});
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
    m.indices.push_back(first + i);
}

}  // namespace

Mesh box() {
  Mesh m;
  const float h = 0.5f;
  // Each face: corners counter-clockwise seen from outside.
  quad(m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  quad(m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  quad(m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  quad(m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  quad(m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  quad(m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  return m;
}

Mesh cylinder(int segments, float top) {
  Mesh m;
  const float r0 = 0.5f, r1 = 0.5f * top;
  const auto at = [&](int i, float r, float y) {
    const float a =
        2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    return Vec3(r * std::sin(a), y, r * std::cos(a));
  };
  // The side leans in by the radii's difference over the unit height.
  const float lean = r0 - r1;
  for (int i = 0; i < segments; ++i) {
    const Vec3 a = at(i, r0, -0.5f), b = at(i + 1, r0, -0.5f);
    const Vec3 c = at(i + 1, r1, 0.5f), d = at(i, r1, 0.5f);
    // One normal per segment, taken midway between its edges, so the side is shaded in flat
    // facets.
    const Vec3 mid = glm::normalize(Vec3(a.x + b.x, 0, a.z + b.z));
    const Vec3 n = glm::normalize(Vec3(mid.x, lean, mid.z));
    const auto first = static_cast<uint32_t>(m.vertices.size());
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    m.vertices.push_back({a, n, {u0, 0}});
    m.vertices.push_back({b, n, {u1, 0}});
    m.vertices.push_back({c, n, {u1, 1}});
    m.vertices.push_back({d, n, {u0, 1}});
    for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
      m.indices.push_back(first + k);
  }
  // The rim repeats its first point at the end, so no index has to wrap: 12 segments give 14
  // vertices. The order of the rim corners is reversed for the bottom, which faces down.
  const auto cap = [&](float y, float r, Vec3 n, bool up) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      const Vec3 p = at(i, r, y);
      m.vertices.push_back({p, n, {0.5f + p.x, 0.5f + p.z}});
    }
    for (int i = 0; i < segments; ++i) {
      const auto a = centre + 1 + static_cast<uint32_t>(i);
      m.indices.push_back(centre);
      m.indices.push_back(up ? a : a + 1);
      m.indices.push_back(up ? a + 1 : a);
    }
  };
  cap(-0.5f, r0, {0, -1, 0}, false);
  // A cone has no top to close.
  if (r1 > 0) cap(0.5f, r1, {0, 1, 0}, true);
  return m;
}

Mesh sphere(int rings, int segments) {
  Mesh m;
  // Rings run from the bottom pole to the top, and each row repeats its first point as its last so
  // that u can reach 1 there. 6 rings of 8 segments give 7 * 9 = 63 vertices and 96 triangles.
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = std::numbers::pi_v<float> * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float theta = 2 * std::numbers::pi_v<float> * u;
      const Vec3 n(std::sin(phi) * std::sin(theta), -std::cos(phi),
                   std::sin(phi) * std::cos(theta));
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  const auto row = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
      // a and b lie on the lower row, c and d above them. At a pole one triangle of each pair has
      // no area.
      const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
      for (uint32_t k : {a, b, c, b, d, c})
        m.indices.push_back(k);
    }
  return m;
}

}  // namespace models
