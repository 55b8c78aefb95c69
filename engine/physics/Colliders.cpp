/*
 * Builds the Bullet shape for each collider kind from its stored size and the scale passed in.
 * Size setters store and then call refresh(), so a collider in the world is rebuilt with the new
 * size. Mesh data is checked once on construction, which lets makeShape index the vertices without
 * further checks.
 */
#include "engine/physics/Colliders.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/BulletGlue.h"

namespace engine {

using physics_detail::toBt;

void BoxCollider::setSize(Vec3 s) {
  size_ = s;
  refresh();
}

std::unique_ptr<btCollisionShape> BoxCollider::makeShape(Vec3 scale) const {
  // Bullet takes half extents: size (2, 4, 1) at scale 1 gives (1, 2, 0.5).
  return std::make_unique<btBoxShape>(toBt(glm::abs(size_) * scale * 0.5f));
}

void SphereCollider::setRadius(float r) {
  radius_ = r;
  refresh();
}

std::unique_ptr<btCollisionShape> SphereCollider::makeShape(Vec3 scale) const {
  return std::make_unique<btSphereShape>(std::abs(radius_) * std::max({scale.x, scale.y, scale.z}));
}

void CapsuleCollider::setSize(float radius, float height) {
  radius_ = radius;
  height_ = height;
  refresh();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::makeShape(Vec3 scale) const {
  const float r = std::abs(radius_) * std::max(scale.x, scale.z);
  // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 leave a cylinder of 1. A
  // height under two radii gives 0, a plain ball.
  const float cylinder = std::max(0.0f, std::abs(height_) * scale.y - 2 * r);
  return std::make_unique<btCapsuleShape>(r, cylinder);
}

namespace {

// The triangles must outlive the Bullet shape that points at them: the shape owns them.
struct TriangleStore {
  TriangleStore(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, Vec3 scale) {
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
      mesh.addTriangle(toBt(v[idx[i]] * scale), toBt(v[idx[i + 1]] * scale),
                       toBt(v[idx[i + 2]] * scale));
  }
  btTriangleMesh mesh;
};

// The order of the bases matters: the store is built before the Bullet shape that takes &mesh, and
// destroyed after it.
class OwningMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  OwningMeshShape(const std::vector<Vec3>& v, const std::vector<uint32_t>& idx, Vec3 scale)
      : TriangleStore(v, idx, scale), btBvhTriangleMeshShape(&mesh, true) {}
};

}  // namespace

MeshCollider::MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)) {
  if (indices_.size() < 3 || indices_.size() % 3 != 0)
    throw std::invalid_argument("MeshCollider: indices must hold whole triangles (at least one)");
  for (uint32_t i : indices_)
    if (i >= vertices_.size())
      throw std::invalid_argument("MeshCollider: index " + std::to_string(i) +
                                  " is past the last vertex");
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
  return std::make_unique<OwningMeshShape>(vertices_, indices_, scale);
}

}  // namespace engine
