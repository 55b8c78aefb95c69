#pragma once

#include <memory>
#include <string>

#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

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
  std::string error;  // set when the build failed, empty for a scene with no floor
};

// Builds a tiled Detour navigation mesh from world geometry with Recast, one tile at a time.
NavMeshBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine
