#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavPath.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class Engine;

// The scene's navigation mesh (a per-engine service): built with Recast from the walkable
// geometry of the NavSurface and NavObstacle components, queried with Detour over all areas.
// Surfaces and obstacles that come or go (a scene load, an object switched on or off) mark it
// dirty; the next query rebuilds it, or call build() once a scene has finished loading to take
// the cost there.
class NavMesh {
 public:
  explicit NavMesh(Engine& engine);
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;
  ~NavMesh();

  const NavBuildSettings& settings() const { return settings_; }
  void setSettings(const NavBuildSettings& settings);
  // Half extents of the box around a query point in which the nearest floor is looked for.
  Vec3 searchExtents() const { return extents_; }
  void setSearchExtents(Vec3 halfExtents) { extents_ = halfExtents; }

  void markDirty() { dirty_ = true; }
  bool dirty() const { return dirty_; }
  // Rebuilds from the scene now; false (with a logged warning) when the build failed. A scene
  // without walkable geometry builds an empty mesh, on which every query finds nothing.
  bool build();
  // Counts each successful build, so users of paths can tell the mesh changed.
  uint64_t generation() const { return generation_; }
  int tileCount() const { return tiles_; }
  int polygonCount() const { return polygons_; }
  // Tiles the last build made anew rather than taking them from the tile cache.
  int rebuiltTileCount() const { return rebuilt_; }
  // Engine modules and benchmarks: the Detour mesh, null while there is none.
  const dtNavMesh* detour() const { return mesh_.get(); }
  // Built tiles kept for the next builds (and, with a directory, for the next runs).
  NavTileCache& tileCache() { return tileCache_; }

  // A path from `from` to `to` (both snapped to the nearest floor within the search extents).
  // Returns path.found(): true only when the end is reached; a cut-off end gives Partial.
  bool calculatePath(Vec3 from, Vec3 to, NavPath& path);
  // The nearest point on the floor within the search extents, if any.
  std::optional<Vec3> nearestPoint(Vec3 point);

 private:
  bool ready();

  Engine* engine_;
  NavBuildSettings settings_;
  Vec3 extents_{4, 6, 4};
  NavTileCache tileCache_;
  NavMeshData mesh_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  uint64_t generation_ = 0;
  int tiles_ = 0;
  int polygons_ = 0;
  int rebuilt_ = 0;
  bool dirty_ = true;
};

// Marks the engine's navigation mesh dirty if the engine has one.
void markNavMeshDirty(Engine& engine);

}  // namespace engine
