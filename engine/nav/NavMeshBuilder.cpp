/*
 * Builds a tiled Detour navigation mesh from gathered world-space geometry. buildNavMesh checks
 * settings and size, has makePlan sort the triangles into tiles, and gives each tile a key made
 * from its inputs. Tiles with geometry that the cache lacks go through Recast on several threads,
 * which share the plan and geometry read-only. Afterwards one thread adds the tiles to the mesh in
 * index order and hands the entries back to the cache. Errors come back as text in the result,
 * with no mesh.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

void NavMeshDeleter::operator()(dtNavMesh* mesh) const {
  dtFreeNavMesh(mesh);
}

namespace {

// Detour's query filter skips polygons without any flag set, so floor needs a nonzero one.
constexpr unsigned short kWalkableFlag = 1;
constexpr int kVertsPerPoly = 6;
// dtPolyRef is 32 bits: tile and polygon indices share what the salt leaves (at least 10 bits).
constexpr int kTileAndPolyBits = 22;
constexpr double kMaxTiles = 1 << 14;  // leaves at least 256 polygons per tile
// Small scenes are built on the calling thread; big ones on up to this many.
constexpr size_t kMaxBuildThreads = 8;
constexpr size_t kTilesPerThread = 16;

// One overload per Recast type, because each has its own free function and plain delete would be
// wrong.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The smallest number of bits that can number v items: 1 gives 0, 5 gives 3, 8 gives 3.
int ilog2Ceil(unsigned v) {
  int bits = 0;
  while ((1u << bits) < v)
    ++bits;
  return bits;
}

std::string checkSettings(const NavBuildSettings& s) {
  // Written as !(x > 0) and not x <= 0, so that NaN is refused as well.
  if (!(s.cellSize > 0) || !(s.cellHeight > 0)) return "cell size and height must be positive";
  if (!(s.agentHeight >= 3 * s.cellHeight)) return "agent height must be at least 3 cell heights";
  if (!(s.agentRadius >= 0) || !(s.agentMaxClimb >= 0))
    return "agent radius and climb must be >= 0";
  if (!(s.agentMaxSlope > 0 && s.agentMaxSlope < 90)) return "agent slope must be in (0, 90)";
  if (s.tileSize < 16 || s.tileSize > 1024) return "tile size must be 16..1024 cells";
  return {};
}

// Everything one tile build needs, worked out once for the whole mesh.
struct Plan {
  rcConfig base{};
  std::vector<float> verts;
  // One entry per triangle of the geometry, as a Recast area.
  std::vector<unsigned char> areas;
  std::vector<std::vector<int>> bins;  // triangles per tile (with the border around it)
  int tilesX = 1, tilesZ = 1;
  float tileWorld = 0;
  Vec3 origin{0, 0, 0};
  int maxPolysPerTile = 0;
};

Plan makePlan(const NavGeometry& g, const NavBuildSettings& s) {
  Plan p;
  rcConfig& c = p.base;
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so the voxel agent is never smaller or more
  // agile than asked. The defaults give 3.0 / 0.2 = 15 cells, 0.6 / 0.2 = 3 cells and 1.0 / 0.4 =
  // 2.5, rounded to 3.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
  c.maxSimplificationError = s.edgeMaxError;
  // Recast wants an area, the settings give a side: 8 becomes 64 cells.
  c.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  c.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  c.maxVertsPerPoly = kVertsPerPoly;
  c.tileSize = s.tileSize;
  // Erosion and region building go wrong near a grid's edge, so each tile is built with a margin.
  // By default that is 3 + 3 = 6 cells, and the grid is 64 + 2 * 6 = 76 cells wide.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + 2 * c.borderSize;
  c.height = c.width;
  // Recast takes 0 as no extra height samples. Otherwise cells become metres: 6 * 0.4 = 2.4.
  c.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : c.cs * s.detailSampleDistance;
  c.detailSampleMaxError = c.ch * s.detailSampleMaxError;

  p.origin = g.boundsMin;
  p.tileWorld = static_cast<float>(c.tileSize) * c.cs;
  // A default tile is 64 * 0.4 = 25.6 m, so 100 m needs 4. A level with no extent along an axis
  // still gets one tile.
  p.tilesX =
      std::max(1, static_cast<int>(std::ceil((g.boundsMax.x - g.boundsMin.x) / p.tileWorld)));
  p.tilesZ =
      std::max(1, static_cast<int>(std::ceil((g.boundsMax.z - g.boundsMin.z) / p.tileWorld)));

  p.verts.reserve(g.vertices.size() * 3);
  for (const Vec3& v : g.vertices)
    p.verts.insert(p.verts.end(), {v.x, v.y, v.z});

  // Winding is free, so a floor is any walkable triangle whose normal is steep enough either way.
  const float minUp = std::cos(glm::radians(s.agentMaxSlope));
  const size_t n = g.triangleCount();
  // Triangles start as not walkable. They are binned and rasterised all the same, so walls and
  // steep slopes still block the space they fill.
  p.areas.resize(n, RC_NULL_AREA);
  p.bins.resize(static_cast<size_t>(p.tilesX) * p.tilesZ);
  const float border = static_cast<float>(c.borderSize) * c.cs;
  for (size_t t = 0; t < n; ++t) {
    const Vec3& a = g.vertices[g.triangles[3 * t]];
    const Vec3& b = g.vertices[g.triangles[3 * t + 1]];
    const Vec3& d = g.vertices[g.triangles[3 * t + 2]];
    const Vec3 normal = glm::cross(b - a, d - a);
    const float len = glm::length(normal);
    // The length test leaves out triangles without area and avoids dividing by zero. At 45 degrees
    // the normal's vertical share must be at least about 0.707.
    if (g.walkable[t] && len > 0 && std::abs(normal.y) / len >= minUp)
      p.areas[t] = RC_WALKABLE_AREA;
    // Widened by the border, so a triangle also reaches tiles that see it only in their margin.
    // With a border of 2.4 m, one from x = 24 to 25 covers 21.6 to 27.4 and goes to tiles 0 and 1.
    const Vec3 lo = glm::min(a, glm::min(b, d)) - p.origin - border;
    const Vec3 hi = glm::max(a, glm::max(b, d)) - p.origin + border;
    const int x0 = std::max(0, static_cast<int>(std::floor(lo.x / p.tileWorld)));
    const int z0 = std::max(0, static_cast<int>(std::floor(lo.z / p.tileWorld)));
    const int x1 = std::min(p.tilesX - 1, static_cast<int>(std::floor(hi.x / p.tileWorld)));
    const int z1 = std::min(p.tilesZ - 1, static_cast<int>(std::floor(hi.z / p.tileWorld)));
    // Bins lie row by row, z * tilesX + x. buildNavMesh splits its tile index the same way.
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        p.bins[static_cast<size_t>(z) * p.tilesX + x].push_back(static_cast<int>(t));
  }
  const int tileBits = ilog2Ceil(static_cast<unsigned>(p.tilesX * p.tilesZ));
  // Fewer tiles leave more bits for polygons: 16 tiles take 4 bits, leaving 18, or 262144 polygons
  // per tile. The tile limit in buildNavMesh has to be checked first so that enough bits remain.
  p.maxPolysPerTile = 1 << (kTileAndPolyBits - tileBits);
  return p;
}

rcConfig tileConfig(const NavGeometry& g, const NavBuildSettings& s, const Plan& p, int tx,
                    int tz) {
  rcConfig c = p.base;
  const float border = static_cast<float>(c.borderSize) * c.cs;
  // The box includes the border and must match the grid size from makePlan. By default tile 1
  // spans 23.2 to 53.6 m from the origin, which is 30.4 m or 76 cells.
  c.bmin[0] = p.origin.x + static_cast<float>(tx) * p.tileWorld - border;
  c.bmin[1] = g.boundsMin.y - 1;
  c.bmin[2] = p.origin.z + static_cast<float>(tz) * p.tileWorld - border;
  c.bmax[0] = p.origin.x + static_cast<float>(tx + 1) * p.tileWorld + border;
  // Leaves room for the agent above the highest point.
  c.bmax[1] = g.boundsMax.y + s.agentHeight;
  c.bmax[2] = p.origin.z + static_cast<float>(tz + 1) * p.tileWorld + border;
  return c;
}

bool overlaps(const NavGeometry::Obstacle& o, const rcConfig& c) {
  // Compares x and z only, against the box with its border, so an obstacle just outside a tile
  // still shapes its edge.
  return !(o.boundsMax.x < c.bmin[0] || o.boundsMin.x > c.bmax[0] || o.boundsMax.z < c.bmin[2] ||
           o.boundsMin.z > c.bmax[2]);
}

// Everything a tile's build reads, hashed: equal keys build equal tiles.
uint64_t tileKey(const NavGeometry& g, const NavBuildSettings& s, const Plan& p, int tx, int tz) {
  // Whatever buildTile comes to read must be added here too, or the cache would hand out outdated
  // tiles.
  NavHash h;
  const rcConfig c = tileConfig(g, s, p, tx, tz);
  h.add(tx);
  h.add(tz);
  // Holds the tile's bounds, which follow the whole level's bounds. A new lowest or highest point
  // therefore changes the key of every tile.
  h.add(c);
  h.add(s);
  h.add(p.maxPolysPerTile);
  for (int t : p.bins[static_cast<size_t>(tz) * p.tilesX + tx]) {
    // Positions are hashed, not indices, so adding geometry elsewhere does not change the key just
    // by shifting the numbering.
    for (int k = 0; k < 3; ++k)
      h.add(g.vertices[g.triangles[3 * t + k]]);
    h.add(p.areas[t]);
  }
  for (const NavGeometry::Obstacle& o : g.obstacles) {
    // The same test as in buildTile, so far-off obstacles leave the key alone.
    if (!overlaps(o, c)) continue;
    h.add(o.footprint.data(), o.footprint.size() * sizeof(Vec2));
    h.add(o.minY);
    h.add(o.maxY);
  }
  return h.value();
}

struct DetourFree {
  void operator()(unsigned char* p) const { dtFree(p); }
};

// Has three outcomes: data for a tile with floor, an error text, or neither when the tile has no
// floor.
struct TileData {
  std::unique_ptr<unsigned char, DetourFree> data;
  int size = 0;
  int polygons = 0;
  std::string error;
};

// Reads the shared geometry and plan without changing them and returns its result by value, so
// several threads may run it at once. ctx must belong to the calling thread.
TileData buildTile(rcContext& ctx, const NavGeometry& g, const NavBuildSettings& s, const Plan& p,
                   int tx, int tz) {
  TileData out;
  const std::vector<int>& bin = p.bins[static_cast<size_t>(tz) * p.tilesX + tx];
  if (bin.empty()) return out;

  const rcConfig c = tileConfig(g, s, p, tx, tz);

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) {
    out.error = "out of memory for a heightfield";
    return out;
  }
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  tris.reserve(bin.size() * 3);
  areas.reserve(bin.size());
  for (int t : bin) {
    // The indices still refer to the full vertex list, so only triangles are picked out per tile.
    tris.insert(tris.end(), {g.triangles[3 * t], g.triangles[3 * t + 1], g.triangles[3 * t + 2]});
    areas.push_back(p.areas[t]);
  }
  if (!rcRasterizeTriangles(&ctx, p.verts.data(), static_cast<int>(g.vertices.size()), tris.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid,
                            c.walkableClimb)) {
    out.error = "rasterising failed";
    return out;
  }
  // The first filter lets the agent step onto low obstacles, the other two remove ledges and
  // places too low to stand in. In another order the first could give back what they removed.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *solid, *chf)) {
    out.error = "compacting the heightfield failed";
    return out;
  }
  // The compact heightfield holds all that later steps need, so this memory is freed early.
  solid.reset();
  // Obstacles are carved before erosion, so paths keep the agent's radius away from them too.
  std::vector<float> poly;
  for (const NavGeometry::Obstacle& o : g.obstacles) {
    if (!overlaps(o, c)) continue;
    poly.clear();
    for (Vec2 v : o.footprint)
      poly.insert(poly.end(), {v.x, o.minY, v.y});
    // The range starts one climb height below the box, so floor slightly under it is carved too. A
    // box hanging at 5 m carves from 4.4 m with the default climb and leaves floor at 0 m alone.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(o.footprint.size()),
                         o.minY - s.agentMaxClimb, o.maxY, RC_NULL_AREA, *chf);
  }
  if (c.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, c.walkableRadius, *chf)) {
    out.error = "eroding the walkable area failed";
    return out;
  }
  // Regions are grown from the distance field, so it has to be built first. The border size keeps
  // margin cells out of this tile's regions.
  if (!rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, c.borderSize, c.minRegionArea, c.mergeRegionArea)) {
    out.error = "building regions failed";
    return out;
  }
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *chf, c.maxSimplificationError, c.maxEdgeLen, *contours)) {
    out.error = "building contours failed";
    return out;
  }
  // Nothing walkable is left: an empty tile, not an error.
  if (contours->nconts == 0) return out;
  RecastPtr<rcPolyMesh> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&ctx, *contours, c.maxVertsPerPoly, *mesh)) {
    out.error = "building polygons failed";
    return out;
  }
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, c.detailSampleDist,
                                        c.detailSampleMaxError, *detail)) {
    out.error = "building the detail mesh failed";
    return out;
  }
  if (mesh->npolys == 0) return out;
  // Checked here to give a useful message. The polygon limit is what the reference bits allow, and
  // Detour's vertex indices are 16 bits wide.
  if (mesh->npolys > p.maxPolysPerTile || mesh->nverts >= 0xffff) {
    out.error = "a tile has too many polygons; use a smaller tile size";
    return out;
  }
  for (int i = 0; i < mesh->npolys; ++i)
    mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // Only borrows the arrays of mesh and detail, so both must live until dtCreateNavMeshData has
  // copied them.
  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Metres here, unlike the cell counts Recast was given.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  params.tileX = tx;
  // Detour numbers tiles by x and y, where y runs along world z.
  params.tileY = tz;
  params.tileLayer = 0;
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = c.cs;
  params.ch = c.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &out.size)) {
    out.error = "creating the tile data failed";
    return out;
  }
  // The data came from Detour's allocator and is released with dtFree.
  out.data.reset(data);
  out.polygons = mesh->npolys;
  return out;
}

}  // namespace

NavMeshBuildResult buildNavMesh(const NavGeometry& geometry, const NavBuildSettings& settings,
                                NavTileCache* cache) {
  NavMeshBuildResult result;
  // Comes first because everything after divides by the cell size.
  if (std::string bad = checkSettings(settings); !bad.empty()) {
    result.error = "bad settings: " + bad;
    return result;
  }
  // No geometry gives neither mesh nor error.
  if (geometry.empty()) return result;
  const double tileWorld = static_cast<double>(settings.tileSize) * settings.cellSize;
  const Vec3 extent = geometry.boundsMax - geometry.boundsMin;
  // Counted in doubles before makePlan converts to int and allocates a bin per tile. With default
  // tiles a level of 2000 m square needs 79 * 79 = 6241 and passes, while one of 4000 m needs 157
  // * 157 = 24649 and is refused.
  const auto tilesAlong = [&](float metres) {
    return std::max(1.0, std::ceil(metres / tileWorld));
  };
  if (tilesAlong(extent.x) * tilesAlong(extent.z) > kMaxTiles) {
    result.error = "the level needs too many tiles; use a larger tile size";
    return result;
  }
  const Plan plan = makePlan(geometry, settings);

  NavMeshData mesh(dtAllocNavMesh());
  dtNavMeshParams params{};
  params.orig[0] = plan.origin.x;
  params.orig[1] = plan.origin.y;
  params.orig[2] = plan.origin.z;
  params.tileWidth = plan.tileWorld;
  params.tileHeight = plan.tileWorld;
  // Rounded up to a power of two with the same bit count makePlan used, so tile and polygon bits
  // add up.
  params.maxTiles = 1 << ilog2Ceil(static_cast<unsigned>(plan.tilesX * plan.tilesZ));
  params.maxPolys = plan.maxPolysPerTile;
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    result.error = "initialising the navigation mesh failed";
    return result;
  }

  const size_t tileCount = plan.bins.size();
  std::vector<uint64_t> keys(tileCount);
  NavHash meshHash;
  meshHash.add(DT_NAVMESH_VERSION);
  meshHash.add(params);
  for (size_t i = 0; i < tileCount; ++i) {
    keys[i] = tileKey(geometry, settings, plan, static_cast<int>(i) % plan.tilesX,
                      static_cast<int>(i) / plan.tilesX);
    meshHash.add(keys[i]);
  }
  NavTileCache local;
  // Without a caller's cache a temporary one serves this call, so the code below needs no second
  // path.
  NavTileCache& tileCache = cache != nullptr ? *cache : local;
  result.cacheProblem = tileCache.begin(meshHash.value());

  // Tiles are independent until they join the mesh: build the ones not cached on worker threads,
  // each with its own context, then add them in tile order so the result never depends on the
  // scheduling.
  std::vector<TileData> tiles(tileCount);
  std::vector<size_t> toBuild;
  for (size_t i = 0; i < tileCount; ++i)
    if (!plan.bins[i].empty() && tileCache.find(keys[i]) == nullptr) toBuild.push_back(i);
  result.rebuilt = static_cast<int>(toBuild.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    // False turns off Recast's logging and timers.
    rcContext ctx(false);
    // The atomic counter hands out each position once. Each thread writes only the tiles it drew,
    // in a vector that is already full size, so no lock is needed.
    for (size_t n = next++; n < toBuild.size(); n = next++) {
      const size_t i = toBuild[n];
      tiles[i] = buildTile(ctx, geometry, settings, plan, static_cast<int>(i) % plan.tilesX,
                           static_cast<int>(i) / plan.tilesX);
    }
  };
  // Up to 16 tiles stay on one thread, 40 give (40 + 15) / 16 = 3. hardware_concurrency may return
  // 0, hence the 1.
  const size_t threads =
      std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), kMaxBuildThreads,
                        (toBuild.size() + kTilesPerThread - 1) / kTilesPerThread});
  std::vector<std::thread> workers;
  // Starts at 1 because the calling thread does its share through work() below.
  for (size_t t = 1; t < threads; ++t)
    workers.emplace_back(work);
  work();
  for (std::thread& w : workers)
    w.join();

  std::vector<std::pair<uint64_t, NavTileCache::Tile>> built;
  for (size_t i = 0; i < tileCount; ++i) {
    TileData& tile = tiles[i];
    // The first failing tile in index order is reported, whichever thread finished first.
    // Returning here skips finish, so the tiles of this build are not handed to the cache.
    if (!tile.error.empty()) {
      result.error = "tile " + std::to_string(i % plan.tilesX) + "," +
                     std::to_string(i / plan.tilesX) + ": " + tile.error;
      return result;
    }
    if (plan.bins[i].empty()) continue;
    NavTileCache::Tile entry;
    if (const NavTileCache::Tile* cached = tileCache.find(keys[i])) {
      entry = *cached;
    } else if (tile.data) {
      entry.data.assign(tile.data.get(), tile.data.get() + tile.size);
      entry.polygons = tile.polygons;
    }
    if (!entry.data.empty()) {
      // Detour links tiles inside their data: it gets a copy, the cache keeps the original.
      auto* data =
          static_cast<unsigned char*>(dtAlloc(static_cast<int>(entry.data.size()), DT_ALLOC_PERM));
      std::copy(entry.data.begin(), entry.data.end(), data);
      // With DT_TILE_FREE_DATA the mesh owns the copy once it is added. If adding fails, it is
      // still ours to free.
      if (dtStatusFailed(mesh->addTile(data, static_cast<int>(entry.data.size()), DT_TILE_FREE_DATA,
                                       0, nullptr))) {
        dtFree(data);
        result.error = "adding a tile failed";
        return result;
      }
      ++result.tiles;
      result.polygons += entry.polygons;
    }
    // Entries without data are handed over too, so the cache also learns which tiles have no
    // floor.
    built.emplace_back(keys[i], std::move(entry));
  }
  // Gets the entries of this build, reused ones included. A problem here replaces the one from
  // begin.
  if (std::string problem = tileCache.finish(std::move(built)); !problem.empty())
    result.cacheProblem = std::move(problem);
  // If no tile has floor, the mesh stays null without an error, which NavMesh::build counts as
  // success.
  if (result.tiles > 0) result.mesh = std::move(mesh);
  return result;
}

}  // namespace engine
