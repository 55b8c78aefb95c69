#include <gtest/gtest.h>

#include "engine/render/ShapeMesh.h"

namespace {

using engine::MeshData;
using engine::Vec3;

struct ShapeCase {
  const char* name;
  MeshData mesh;
  float radius;  // farthest a vertex may be from the centre
};

// The renderer culls faces by winding and lights them by normal: both must point outward on
// every triangle of every shape, and every shape must fit its unit size.
TEST(ShapeMeshTest, TrianglesWindOutwardAndShapesFitTheirUnitSize) {
  const std::vector<ShapeCase> cases{{"box", engine::makeBox(), 0.8661f},
                                     {"sphere", engine::makeSphere(), 0.5001f},
                                     {"cylinder", engine::makeCylinder(), 0.7072f},
                                     {"quad", engine::makeQuad(), 0.7072f}};
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
    int faces = 0;
    for (size_t i = 0; i < c.mesh.indices.size(); i += 3) {
      const auto& a = c.mesh.vertices.at(c.mesh.indices[i]);
      const auto& b = c.mesh.vertices.at(c.mesh.indices[i + 1]);
      const auto& d = c.mesh.vertices.at(c.mesh.indices[i + 2]);
      const Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      if (glm::length(n) < 1e-6f) continue;  // the sphere's poles
      ++faces;
      EXPECT_GT(glm::dot(n, a.normal + b.normal + d.normal), 0) << "triangle " << i / 3;
      const Vec3 centroid = (a.position + b.position + d.position) / 3.0f;
      if (glm::length(centroid) > 1e-4f) {
        EXPECT_GE(glm::dot(n, centroid), 0) << "triangle " << i / 3;
      }
    }
    EXPECT_GT(faces, 0);
    for (const auto& v : c.mesh.vertices) {
      EXPECT_LE(glm::length(v.position), c.radius);
      EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
  }
}

}  // namespace
