#include "game/scenes/content/HillShape.h"

#include <cmath>
#include <numbers>

#include "game/scenes/content/EnvironmentContent.h"

namespace game {

namespace {

// The renderer's sphere has 12 rings and 20 segments; the mound is its upper half.
constexpr int kRings = 6;
constexpr int kSegments = 20;

}  // namespace

HillMesh hillMesh(const HillContent& h) {
  HillMesh m;
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  for (int r = 0; r <= kRings; ++r) {
    const float polar = static_cast<float>(r) / static_cast<float>(kRings) *
                        (std::numbers::pi_v<float> / 2);  // 0 at the top, a quarter at the base
    for (int s = 0; s <= kSegments; ++s) {
      const float az = static_cast<float>(s) / static_cast<float>(kSegments) * kTau;
      m.vertices.push_back({std::sin(polar) * std::cos(az) * h.size.x / 2,
                            std::cos(polar) * h.size.y,
                            std::sin(polar) * std::sin(az) * h.size.z / 2});
    }
  }
  const auto at = [](int r, int s) { return static_cast<uint32_t>(r * (kSegments + 1) + s); };
  for (int r = 0; r < kRings; ++r)
    for (int s = 0; s < kSegments; ++s) {
      // The top ring is one point: its first triangle of each quad has no area.
      if (r > 0) m.indices.insert(m.indices.end(), {at(r, s), at(r + 1, s), at(r, s + 1)});
      m.indices.insert(m.indices.end(), {at(r, s + 1), at(r + 1, s), at(r + 1, s + 1)});
    }
  return m;
}

std::optional<float> hillHeight(const HillContent& h, float x, float z) {
  const float px = x - h.position.x, pz = z - h.position.z;
  if (std::abs(px) > h.size.x / 2 || std::abs(pz) > h.size.z / 2) return std::nullopt;
  const HillMesh m = hillMesh(h);
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const engine::Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                       c = m.vertices[m.indices[i + 2]];
    // Barycentric weights of the point in the triangle seen from above.
    const float d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
    if (std::abs(d) < 1e-9f) continue;
    const float wa = ((b.z - c.z) * (px - c.x) + (c.x - b.x) * (pz - c.z)) / d;
    const float wb = ((c.z - a.z) * (px - c.x) + (a.x - c.x) * (pz - c.z)) / d;
    const float wc = 1 - wa - wb;
    constexpr float kEdge = -1e-5f;
    if (wa >= kEdge && wb >= kEdge && wc >= kEdge)
      return h.position.y + wa * a.y + wb * b.y + wc * c.y;
  }
  return std::nullopt;
}

}  // namespace game
