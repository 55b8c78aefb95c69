/*
 * Keeps one navigation mesh and its query object, and rebuilds them lazily. Changes only set a
 * dirty flag; calculatePath and nearestPoint go through ready, which builds when the flag is set.
 * A build gathers the scene, runs buildNavMesh with the tile cache and then sets up the query. The
 * query points into the mesh, so the two are always replaced together, query first. Since queries
 * may build, they are not const.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavGeometry.h"

namespace engine {
namespace {

// Enough for a path across a 1 km road grid at the default tile size.
constexpr int kMaxSearchNodes = 16384;
// A longer route is cut off here and then counts as partial.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 1024;

void freeQuery(dtNavMeshQuery* q) {
  dtFreeNavMeshQuery(q);
}

}  // namespace

void markNavMeshDirty(Engine& engine) {
  if (NavMesh* mesh = engine.findService<NavMesh>()) mesh->markDirty();
}

// The deleter is a function pointer, so it has to be given even while there is no query.
NavMesh::NavMesh(Engine& engine) : engine_(&engine), query_(nullptr, &freeQuery) {}

NavMesh::~NavMesh() = default;

void NavMesh::setSettings(const NavBuildSettings& settings) {
  settings_ = settings;
  dirty_ = true;
}

bool NavMesh::build() {
  // Cleared before the work, so a failed build is not repeated on every query but only after the
  // next change.
  dirty_ = false;
  ++generation_;
  query_.reset();
  mesh_.reset();
  tiles_ = polygons_ = rebuilt_ = 0;
  NavMeshBuildResult r = buildNavMesh(NavGeometry::gather(*engine_), settings_, &tileCache_);
  if (!r.cacheProblem.empty()) engine_->log().warning("Navigation mesh cache: " + r.cacheProblem);
  rebuilt_ = r.rebuilt;
  if (!r.error.empty()) {
    engine_->log().warning("Navigation mesh build failed: " + r.error);
    return false;
  }
  // No floor is not an error. query_ stays null, and ready then reports false.
  if (!r.mesh) return true;
  query_.reset(dtAllocNavMeshQuery());
  if (!query_ || dtStatusFailed(query_->init(r.mesh.get(), kMaxSearchNodes))) {
    query_.reset();
    engine_->log().warning("Navigation mesh build failed: no memory for queries");
    return false;
  }
  // Moving the pointer does not move the mesh, so the address given to the query stays valid.
  mesh_ = std::move(r.mesh);
  tiles_ = r.tiles;
  polygons_ = r.polygons;
  engine_->log().info("Navigation mesh: " + std::to_string(tiles_) + " tiles, " +
                      std::to_string(rebuilt_) + " of them built");
  return true;
}

bool NavMesh::ready() {
  if (dirty_) build();
  return query_ != nullptr;
}

bool NavMesh::calculatePath(Vec3 from, Vec3 to, NavPath& path) {
  path.clear();
  if (!ready()) return false;
  const dtQueryFilter filter;  // every area, every flag
  const float* ext = &extents_.x;
  dtPolyRef startRef = 0, endRef = 0;
  std::array<float, 3> start{}, end{};
  // Writes the snapped point to start. A reference of 0 means no polygon lies within the extents.
  query_->findNearestPoly(&from.x, ext, &filter, &startRef, start.data());
  query_->findNearestPoly(&to.x, ext, &filter, &endRef, end.data());
  if (startRef == 0 || endRef == 0) return false;

  std::array<dtPolyRef, kMaxPathPolys> polys{};
  int polyCount = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, start.data(), end.data(), &filter,
                                      polys.data(), &polyCount, kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  // When the target can't be reached, Detour returns the way to the nearest polygon it found, so
  // the last polygon differs from endRef. The end point is then moved onto that polygon.
  const bool reached = polys[polyCount - 1] == endRef;
  if (!reached) query_->closestPointOnPoly(polys[polyCount - 1], end.data(), end.data(), nullptr);

  std::array<float, kMaxCorners * 3> corners{};
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(start.data(), end.data(), polys.data(), polyCount,
                                              corners.data(), nullptr, nullptr, &cornerCount,
                                              kMaxCorners)))
    return false;
  path.corners.reserve(cornerCount);
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
  path.status = reached ? NavPathStatus::Complete : NavPathStatus::Partial;
  return path.found();
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 point) {
  if (!ready()) return std::nullopt;
  const dtQueryFilter filter;
  dtPolyRef ref = 0;
  Vec3 out{0, 0, 0};
  query_->findNearestPoly(&point.x, &extents_.x, &filter, &ref, &out.x);
  if (ref == 0) return std::nullopt;
  return out;
}

}  // namespace engine
