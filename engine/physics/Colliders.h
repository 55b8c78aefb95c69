#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A box of full extents `size()` around the centre.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = {1, 1, 1}) : size_(size) {}
  Vec3 size() const { return size_; }
  void setSize(Vec3 s);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  Vec3 size_;
};

// A sphere; the largest scale axis scales its radius.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}
  float radius() const { return radius_; }
  void setRadius(float r);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  float radius_;
};

// A capsule along the object's local Y axis; `height` is the full height, caps included.
class CapsuleCollider : public Collider {
 public:
  CapsuleCollider(float radius = 0.5f, float height = 2.0f) : radius_(radius), height_(height) {}
  float radius() const { return radius_; }
  float height() const { return height_; }
  void setSize(float radius, float height);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;

 private:
  float radius_;
  float height_;
};

// A static triangle mesh (roads, terrain, buildings). It never joins a body; moved by its
// transform it follows like any static collider. As a trigger it reports only surface overlaps.
class MeshCollider : public Collider {
 public:
  // Triangles as index triples into `vertices`.
  MeshCollider(std::vector<Vec3> vertices, std::vector<uint32_t> indices);
  std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
  bool canJoinBody() const override { return false; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
};

}  // namespace engine
