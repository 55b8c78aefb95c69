#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;

// The world-space input of a navigation mesh build, gathered from the enabled NavSurface and
// NavObstacle components of active objects.
struct NavGeometry {
  struct Obstacle {
    std::vector<Vec2> footprint;  // convex, x/z, counter-clockwise
    float minY = 0;
    float maxY = 0;
    Vec3 boundsMin{0, 0, 0};
    Vec3 boundsMax{0, 0, 0};
  };

  std::vector<Vec3> vertices;
  std::vector<int> triangles;  // index triples into vertices
  std::vector<bool> walkable;  // per triangle: may be floor (slope decides)
  std::vector<Obstacle> obstacles;
  Vec3 boundsMin{0, 0, 0};
  Vec3 boundsMax{0, 0, 0};

  size_t triangleCount() const { return walkable.size(); }
  bool empty() const { return walkable.empty(); }

  void addTriangle(Vec3 a, Vec3 b, Vec3 c, bool isWalkable);
  // A box of full extents `size` around local `center`, placed by `toWorld`.
  void addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool isWalkable);
  void addObstacle(const Mat4& toWorld, Vec3 center, Vec3 size);
  // Bounds of the triangles (obstacles only carve what lies under them).
  void computeBounds();

  static NavGeometry gather(const Engine& engine);
};

}  // namespace engine
