/*
 * Turns the scene's navigation components into plain world-space data for the mesh builder.
 * Surfaces become triangles with a walkable flag each, while obstacles are flattened to a convex
 * outline seen from above plus a height range. gather walks the enabled components, hands them to
 * the add methods and computes the bounds at the end; code that adds geometry itself must call
 * computeBounds afterwards. Vertices, triangles and flags are separate lists that have to grow in
 * step.
 */
#include "engine/nav/NavGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace engine {
namespace {

// The bits of i choose the side on each axis: corner 5 (binary 101) is +x, -y, +z. The face table
// in addBox depends on this order.
std::array<Vec3, 8> boxCorners(const Mat4& toWorld, Vec3 center, Vec3 size) {
  const Vec3 h = size * 0.5f;
  std::array<Vec3, 8> out{};
  for (int i = 0; i < 8; ++i) {
    const Vec3 local =
        center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    out[i] = Vec3(toWorld * Vec4(local, 1));
  }
  return out;
}

bool finite(Vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

template <class Points>
bool allFinite(const Points& pts) {
  return std::all_of(std::begin(pts), std::end(pts), [](Vec3 v) { return finite(v); });
}

// Positive when o, a, b turn counter-clockwise, zero when they lie on one line: (0,0), (1,0),
// (0,1) gives 1.
float cross2(Vec2 o, Vec2 a, Vec2 b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; collinear points are dropped.
std::vector<Vec2> convexHull(std::vector<Vec2> pts) {
  if (pts.size() < 3) return pts;
  // Both passes below need the points sorted by x, then y.
  std::sort(pts.begin(), pts.end(),
            [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // The lower chain takes at most n points and the upper one n - 1, so 2n is enough room.
  std::vector<Vec2> hull(2 * pts.size());
  size_t k = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    // Popping at 0 as well removes duplicates, which are common here: an upright box projects its
    // top and bottom corners onto the same four points.
    while (k >= 2 && cross2(hull[k - 2], hull[k - 1], pts[i]) <= 0)
      --k;
    hull[k++] = pts[i];
  }
  // Walks back for the upper chain. t keeps the finished lower chain from being popped.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross2(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0)
      --k;
    hull[k++] = pts[i - 1];
  }
  // The last point repeats the first and is dropped.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

}  // namespace

// Geometry placed by a broken transform (NaN, infinity) is left out rather than poisoning the
// bounds of the whole level.
void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, bool isWalkable) {
  if (!allFinite(std::array<Vec3, 3>{a, b, c})) return;
  const int base = static_cast<int>(vertices.size());
  // Vertices are not shared between triangles, so each call adds three.
  vertices.insert(vertices.end(), {a, b, c});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
  walkable.push_back(isWalkable);
}

void NavGeometry::addBox(const Mat4& toWorld, Vec3 center, Vec3 size, bool isWalkable) {
  const auto c = boxCorners(toWorld, center, size);
  if (!allFinite(c)) return;
  const int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), c.begin(), c.end());
  // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z; two triangles per face.
  static constexpr int kFaces[6][4] = {{2, 3, 7, 6}, {0, 4, 5, 1}, {0, 1, 3, 2},
                                       {4, 6, 7, 5}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : kFaces) {
    // Each four-cornered face is split along its first diagonal: 2, 3, 7, 6 becomes 2, 3, 7 and 2,
    // 7, 6. That makes 12 triangles per box, hence two flags per face.
    triangles.insert(triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                       base + f[2], base + f[3]});
    walkable.insert(walkable.end(), {isWalkable, isWalkable});
  }
}

void NavGeometry::addObstacle(const Mat4& toWorld, Vec3 center, Vec3 size) {
  const auto c = boxCorners(toWorld, center, size);
  if (!allFinite(c)) return;
  Obstacle o;
  std::vector<Vec2> flat;
  o.boundsMin = o.boundsMax = c[0];
  for (const Vec3& p : c) {
    // The 2D point's y holds world z.
    flat.emplace_back(p.x, p.z);
    o.boundsMin = glm::min(o.boundsMin, p);
    o.boundsMax = glm::max(o.boundsMax, p);
  }
  o.footprint = convexHull(std::move(flat));
  o.minY = o.boundsMin.y;
  o.maxY = o.boundsMax.y;
  // A box with no width seen from above collapses to fewer than three points and is not kept.
  if (o.footprint.size() >= 3) obstacles.push_back(std::move(o));
}

void NavGeometry::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  // Starting from a real vertex keeps the origin out of the bounds.
  boundsMin = boundsMax = vertices.front();
  for (const Vec3& v : vertices) {
    boundsMin = glm::min(boundsMin, v);
    boundsMax = glm::max(boundsMax, v);
  }
}

NavGeometry NavGeometry::gather(const Engine& engine) {
  NavGeometry g;
  for (const NavSurface* s : engine.findObjectsOfType<NavSurface>()) {
    if (!s->enabled()) continue;
    const Mat4 toWorld = s->object().transform().worldMatrix();
    if (s->shape() == NavSurface::Shape::Box) {
      g.addBox(toWorld, s->center(), s->size(), s->walkable());
      continue;
    }
    const auto& v = s->vertices();
    const auto& idx = s->indices();
    // An incomplete triple at the end is ignored: 7 indices give 2 triangles.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
      // A bad index drops its triangle rather than reading past the vertex list.
      if (idx[i] >= v.size() || idx[i + 1] >= v.size() || idx[i + 2] >= v.size()) continue;
      g.addTriangle(Vec3(toWorld * Vec4(v[idx[i]], 1)), Vec3(toWorld * Vec4(v[idx[i + 1]], 1)),
                    Vec3(toWorld * Vec4(v[idx[i + 2]], 1)), s->walkable());
    }
  }
  for (const NavObstacle* o : engine.findObjectsOfType<NavObstacle>())
    if (o->enabled()) g.addObstacle(o->object().transform().worldMatrix(), o->center(), o->size());
  g.computeBounds();
  return g;
}

}  // namespace engine
