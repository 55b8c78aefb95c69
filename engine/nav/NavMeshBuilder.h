#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileCache.h"

class dtNavMesh;

namespace engine {

struct NavMeshDeleter {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshData = std::unique_ptr<dtNavMesh, NavMeshDeleter>;

struct NavMeshBuildResult {
  NavMeshData mesh;  // null when nothing walkable was found or the build failed
  int tiles = 0;
  int polygons = 0;
  int rebuilt = 0;           // tiles Recast built (the others came from the cache)
  std::string error;         // set when the build failed, empty for a scene with no floor
  std::string cacheProblem;  // a cache file that was ignored or could not be written
};

// Builds a tiled Detour navigation mesh from world geometry with Recast, one tile at a time;
// tiles whose inputs `cache` already holds are taken from it.
NavMeshBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                NavTileCache* cache = nullptr);

}  // namespace engine
