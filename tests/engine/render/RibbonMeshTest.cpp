#include "engine/render/RibbonMesh.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>

namespace {

using engine::Vec3;

float distanceToCorner(const std::vector<Vec3>& line, Vec3 corner) {
  float best = 1e9f;
  for (const Vec3& p : line)
    best = std::min(best, glm::distance(p, corner));
  return best;
}

TEST(RibbonMesh, CornersAreRoundedWithinTheRadiusAndTheEndsKept) {
  const std::vector<Vec3> corner{{0, 0, 0}, {0, 0, 20}, {20, 0, 20}};
  const std::vector<Vec3> line = engine::smoothedLine(corner, 3);
  EXPECT_EQ(line.front(), corner.front());
  EXPECT_EQ(line.back(), corner.back());
  EXPECT_GT(line.size(), 5u);
  // The curve cuts the corner: it passes inside it, and starts no further than the radius away.
  const float gap = distanceToCorner(line, corner[1]);
  EXPECT_GT(gap, 0.5f);
  EXPECT_LT(gap, 3.0f);
  for (const Vec3& p : line)
    EXPECT_FALSE(p.z < 17 - 1e-3f && p.x > 1e-3f) << "left the sides at " << p.x << "," << p.z;
  // A short side gives at most half of itself to each corner; a straight run stays as it is.
  const std::vector<Vec3> tight = engine::smoothedLine({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, 10);
  EXPECT_LT(distanceToCorner(tight, {0, 0, 2}), 1.0f);
  EXPECT_EQ(engine::smoothedLine({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}}, 3).size(), 3u);
  EXPECT_EQ(engine::smoothedLine({{1, 0, 1}, {1, 0, 1}}, 3).size(), 1u);
}

TEST(RibbonMesh, TheRibbonLiesFlatAcrossTheLineRaisedAndTexturedAlongIt) {
  std::vector<engine::RibbonVertex> out;
  engine::appendRibbon({{0, 0, 0}, {0, 0, 10}},
                       {.width = 2, .heightOffset = 1.25f, .cornerRadius = 3, .textureLength = 2},
                       out);
  ASSERT_EQ(out.size(), 6u);
  for (const auto& v : out) {
    EXPECT_FLOAT_EQ(v.position.y, 1.25f);
    EXPECT_FLOAT_EQ(std::abs(v.position.x), 1.0f);
    EXPECT_FLOAT_EQ(v.uv.x, v.position.z / 2);  // one repeat per two metres
    EXPECT_EQ(v.uv.y, v.position.x > 0 ? 1.0f : 0.0f);
  }
  // Nothing for a line of one distinct point; a second ribbon is appended after the first.
  engine::appendRibbon({{5, 0, 5}, {5, 0, 5}}, {}, out);
  EXPECT_EQ(out.size(), 6u);
  engine::appendRibbon({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {.cornerRadius = 3}, out);
  EXPECT_GT(out.size(), 6u + 12u);
}

TEST(RibbonMesh, ALongSideIsCutIntoEqualQuadsOfAtMostTenMetres) {
  std::vector<engine::RibbonVertex> out;
  engine::appendRibbon({{0, 0, 0}, {0, 0, 25}}, {.width = 2}, out);
  ASSERT_EQ(out.size(), 3u * 6u);
  // Each quad's far edge is a third further along, and the pieces join without a gap.
  for (size_t quad = 0; quad < 3; ++quad) {
    EXPECT_NEAR(out[quad * 6 + 2].position.z, 25.0f * static_cast<float>(quad + 1) / 3, 1e-4f);
    EXPECT_NEAR(out[quad * 6].position.z, 25.0f * static_cast<float>(quad) / 3, 1e-4f);
  }
}

}  // namespace
