/*
 * Loads an environment (ground, junctions, roads, yards, hills, props, anchors, stations) and
 * answers how high its surfaces lie at a point. Loading runs in order of dependence: roads need
 * junctions, hills must keep clear of both, props are measured against the ground that all of
 * these form, and anchors must lie on pavement and outside props. The height functions work on the
 * partly filled content during loading, so moving a section changes what the later checks see.
 * Heights are layered: pavement first, then the highest of plain ground, verges and hills.
 */
#include "game/scenes/content/EnvironmentContent.h"

#include <array>
#include <cmath>
#include <set>
#include <sstream>
#include <utility>

#include "engine/content/ContentNode.h"
#include "game/scenes/content/ContentReads.h"
#include "game/scenes/content/HillShape.h"
#include "game/scenes/content/ModelNames.h"

namespace game {

using engine::ContentNode;

// Returns null for an unknown name. The pointer leads into the anchors vector and is valid only
// while that vector is unchanged.
const AnchorContent* EnvironmentContent::anchor(const std::string& n) const {
  for (const auto& a : anchors)
    if (a.name == n) return &a;
  return nullptr;
}

const JunctionContent* EnvironmentContent::junction(const std::string& n) const {
  for (const auto& j : junctions)
    if (j.name == n) return &j;
  return nullptr;
}

// Both junctions must exist and lie apart on the ground plane, since the lookups are dereferenced
// unchecked and their offset is normalised. The road starts and ends at the junctions' edges: with
// junctions of size 20 at x = 0 and size 10 at x = 100, it runs from x = 10 to x = 95.
RoadSpan roadSpan(const EnvironmentContent& env, const RoadContent& road) {
  const JunctionContent& a = *env.junction(road.from);
  const JunctionContent& b = *env.junction(road.to);
  engine::Vec3 dir = b.position - a.position;
  // With y dropped, trimming moves the ends horizontally only, so each end keeps the height of its
  // junction.
  dir.y = 0;
  dir = glm::normalize(dir);
  return {a.position + dir * (a.size / 2), b.position - dir * (b.size / 2), road.width};
}

namespace {

// Rectangle on the ground plane.
struct Footprint {
  float x0, z0, x1, z1;
  // Edges count as inside, so a point on the seam between a road and its junction is found.
  bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
  bool overlaps(const Footprint& o) const {
    // Strict comparisons: rectangles that merely share an edge do not overlap, so a prop may stand
    // flush against a road.
    return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1;
  }
};

// How far a prop's base may lie off the ground beneath it (content is written to centimetres).
constexpr float kStandingTolerance = 0.02f;

Footprint around(engine::Vec3 centre, float sx, float sz) {
  return {centre.x - sx / 2, centre.z - sz / 2, centre.x + sx / 2, centre.z + sz / 2};
}

// Half the width is added only on the axis along which the road does not run. From (10, 0) to (95,
// 0) with width 8, the rectangle covers x 10 to 95 and z -4 to 4. The minimum and maximum make it
// independent of the road's direction.
Footprint roadFootprint(const RoadSpan& s) {
  const float w = s.width / 2;
  return {std::min(s.start.x, s.end.x) - (s.start.x == s.end.x ? w : 0),
          std::min(s.start.z, s.end.z) - (s.start.z == s.end.z ? w : 0),
          std::max(s.start.x, s.end.x) + (s.start.x == s.end.x ? w : 0),
          std::max(s.start.z, s.end.z) + (s.start.z == s.end.z ? w : 0)};
}

// The footprint of a prop turned by its yaw (its bounding rectangle).
Footprint propFootprint(const PropContent& p) {
  const float r = glm::radians(p.yaw);
  // Absolute values keep the extents positive in every quadrant. A prop of 4 by 2 m at yaw 90 gets
  // 2 m along x and 4 m along z.
  const float c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
  return around(p.position, p.size.x * c + p.size.z * s, p.size.x * s + p.size.z * c);
}

JunctionContent readJunction(const ContentNode& n) {
  JunctionContent j{readName(n, "name"), readVec3(n, "position", -kWorldExtent, kWorldExtent),
                    n.number("size", kMinRoadWidth, 200)};
  n.finish();
  return j;
}

// Needs the junctions in env already. Both names are resolved before roadSpan() is called, because
// that function does not test its lookups.
RoadContent readEnvironmentRoad(const ContentNode& n, const EnvironmentContent& env) {
  RoadContent r{readName(n, "from"), readName(n, "to"), n.number("width", kMinRoadWidth, 60)};
  n.finish();
  const JunctionContent* a = env.junction(r.from);
  const JunctionContent* b = env.junction(r.to);
  if (a == nullptr) n.fail("no junction named '" + r.from + "'");
  if (b == nullptr) n.fail("no junction named '" + r.to + "'");
  // A junction joined to itself would leave roadSpan() a zero vector to normalise.
  if (a == b) n.fail("a road must join two different junctions");
  const engine::Vec3 d = b->position - a->position;
  // Roads are axis-aligned to within a millimetre; the footprint and height calculations here
  // treat a road as running along a single axis.
  if (std::abs(d.x) > 1e-3f && std::abs(d.z) > 1e-3f) n.fail("a road must run along x or along z");
  if (r.width > std::min(a->size, b->size)) n.fail("the road is wider than the junctions it joins");
  const RoadSpan s = roadSpan(env, r);
  // Horizontal length after trimming, which is what the grade is measured over. By the limit in
  // the message, a run of 85 m may climb 6.8 m.
  const float run = glm::length(engine::Vec2(s.end.x - s.start.x, s.end.z - s.start.z));
  // Heights along the road are later divided by its run, so a run near zero must not get through.
  if (run < 1) n.fail("the junctions overlap: the road has no length");
  if (std::abs(s.end.y - s.start.y) > kMaxRoadGrade * run)
    n.fail("the road is too steep: it climbs more than 8 m in 100 m");
  return r;
}

YardContent readYard(const ContentNode& n) {
  YardContent y{readName(n, "name"), readVec3(n, "position", -kWorldExtent, kWorldExtent),
                readVec2(n, "size", kMinRoadWidth, 1000)};
  n.finish();
  return y;
}

// In the order of PropContent::Kind.
constexpr const char* kKindNames[] = {"building", "tree",        "fence", "cone",
                                      "shelter",  "streetLight", "bush",  "barrel"};

PropContent::Kind readPropKind(const ContentNode& n) {
  const std::string k = n.text("kind");
  // The index of the matching name is cast straight to the enum, so a new kind must take the same
  // place in both lists.
  for (size_t i = 0; i < std::size(kKindNames); ++i)
    if (k == kKindNames[i]) return static_cast<PropContent::Kind>(i);
  n.fail(
      "'kind' should be building, tree, fence, cone, shelter, streetLight, bush or barrel, not '" +
      k + "'");
}

// The environment's models for each kind of prop, taken in turn so a street mixes them.
class PropModels {
 public:
  // The "propModels" object is optional, and so is each kind in it, but a kind that is listed
  // needs at least one model. Kinds without a list are noticed only when a prop asks for one.
  PropModels(const ContentNode& root, const std::filesystem::path& folder) : folder_(folder) {
    if (const auto models = root.childIfPresent("propModels")) {
      for (size_t k = 0; k < std::size(kKindNames); ++k)
        if (models->has(kKindNames[k])) {
          const ContentNode list = models->field(kKindNames[k]);
          for (const ContentNode& item : list.asItems())
            byKind_[k].push_back(readModelAt(item, folder));
          if (byKind_[k].empty()) list.fail("needs at least one model");
        }
      models->finish();
    }
  }

  // A prop's own model wins and does not advance the turn. Otherwise each kind counts separately:
  // with three models listed, its props get the first, second, third and then the first again, so
  // inserting a prop in the file shifts the models of those after it.
  std::string next(const ContentNode& prop, PropContent::Kind kind) {
    if (prop.has("model")) return readModel(prop, "model", folder_);
    const auto k = static_cast<size_t>(kind);
    if (byKind_[k].empty())
      prop.fail(std::string("no model for a ") + kKindNames[k] +
                ": give it a 'model' or list one under propModels/" + kKindNames[k]);
    return byKind_[k][turn_[k]++ % byKind_[k].size()];
  }

 private:
  std::filesystem::path folder_;
  std::array<std::vector<std::string>, std::size(kKindNames)> byKind_;
  std::array<size_t, std::size(kKindNames)> turn_{};
};

PropContent readProp(const ContentNode& n, PropModels& models) {
  PropContent p;
  p.kind = readPropKind(n);
  p.position = readVec3(n, "position", -kWorldExtent, kWorldExtent);
  p.size = readVec3(n, "size", 0.05f, 500);
  p.yaw = n.number("yaw", -360, 360);
  p.color = n.color("color");
  p.model = models.next(n, p.kind);
  n.finish();
  return p;
}

AnchorContent readAnchor(const ContentNode& n) {
  AnchorContent a{readName(n, "name"), readVec3(n, "position", -kWorldExtent, kWorldExtent),
                  n.number("yaw", -360, 360)};
  n.finish();
  return a;
}

GroundContent readGround(const ContentNode& n) {
  GroundContent g;
  g.top = n.number("top", -1000, 1000);
  g.min = readVec2(n, "min", -kWorldExtent, kWorldExtent);
  g.max = readVec2(n, "max", -kWorldExtent, kWorldExtent);
  // These are 2D vectors on the ground plane, so their y component holds z.
  if (g.max.x <= g.min.x || g.max.y <= g.min.y) n.fail("'max' should lie beyond 'min' on x and z");
  g.tileSize = n.number("tileSize", 10, 400);
  g.color = n.color("color");
  n.finish();
  return g;
}

EnvironmentColors readColors(const ContentNode& n) {
  EnvironmentColors c{n.color("road"), n.color("junction"), n.color("yard")};
  n.finish();
  return c;
}

SurfacesContent readSurfaces(const ContentNode& n, std::vector<SpriteMention>& sprites) {
  SurfacesContent s;
  // Ties each key to the field it fills; the pointers lead into s, which outlives the loop.
  for (auto [key, into] : {std::pair{"ground", &s.ground},
                           {"road", &s.road},
                           {"junction", &s.junction},
                           {"yard", &s.yard},
                           {"hill", &s.hill}})
    *into = readSprite(n, key, true, sprites);
  s.hillTextureMetres = n.number("hillTextureMetres", 0.5f, 100);
  s.crossing = readSprite(n, "crossing", false, sprites);
  s.crossingDepth = n.number("crossingDepth", 0, 20, 0);
  // The depth defaults to 0, which is fine only while no crossing picture is given.
  if (!s.crossing.empty() && s.crossingDepth <= 0)
    n.fail("'crossingDepth' should be above 0 when there are crossings");
  const ContentNode verge = n.child("verge");
  s.vergeWidth = verge.number("width", 0, 30);
  s.vergeLift = verge.number("lift", -0.5f, 0.5f);
  s.vergeColor = verge.color("color");
  s.kerbWidth = verge.number("kerbWidth", 0, 1);
  s.kerbColor = verge.color("kerbColor");
  verge.finish();
  n.finish();
  return s;
}

HillContent readHill(const ContentNode& n) {
  HillContent h{readVec3(n, "position", -kWorldExtent, kWorldExtent), readVec3(n, "size", 1, 2000),
                n.color("color")};
  n.finish();
  return h;
}

// Relies on items[i] having been read from nodes[i], so both lists must be complete and in the
// same order. The failure is placed on the later of the two entries.
template <class T>
void refuseDuplicates(const std::vector<ContentNode>& nodes, const std::vector<T>& items,
                      const char* what) {
  std::set<std::string> seen;
  for (size_t i = 0; i < items.size(); ++i)
    if (!seen.insert(items[i].name).second)
      nodes[i].fail(std::string("a second ") + what + " named '" + items[i].name + "'");
}

}  // namespace

// Height of the pavement at a point, or nothing off it. The first hit wins, in the order
// junctions, yards, roads, so where a yard overlaps a road the yard's height counts.
std::optional<float> surfaceHeight(const EnvironmentContent& env, float x, float z) {
  for (const auto& j : env.junctions)
    if (around(j.position, j.size, j.size).contains(x, z)) return j.position.y;
  for (const auto& y : env.yards)
    if (around(y.position, y.size.x, y.size.y).contains(x, z)) return y.position.y;
  for (const auto& r : env.roads) {
    const RoadSpan s = roadSpan(env, r);
    if (!roadFootprint(s).contains(x, z)) continue;
    // A road runs along one axis, so the sum is simply its length.
    const float run = std::abs(s.end.x - s.start.x) + std::abs(s.end.z - s.start.z);
    // The factors 1 and 0 drop the sideways distance and keep the distance along the road. For a
    // road climbing from 0 to 3.4 m between x = 10 and x = 95, the point x = 27 is 17 m along,
    // giving 3.4 * 17 / 85 = 0.68 m.
    const float along = std::abs(x - s.start.x) * (s.start.x != s.end.x ? 1.0f : 0.0f) +
                        std::abs(z - s.start.z) * (s.start.z != s.end.z ? 1.0f : 0.0f);
    return s.start.y + (s.end.y - s.start.y) * along / run;
  }
  return std::nullopt;
}

namespace {

// The verges' and kerbs' top at (x, z), beside a road or at a junction's corner.
std::optional<float> vergeHeight(const EnvironmentContent& env, float x, float z) {
  // Collects every verge that covers the point and returns the highest, or nothing if there is
  // none.
  const SurfacesContent& s = env.surfaces;
  const float side = s.vergeWidth + s.kerbWidth;
  if (side <= 0) return std::nullopt;
  std::optional<float> top;
  const auto raise = [&top](float h) { top = top ? std::max(*top, h) : h; };
  for (const auto& r : env.roads) {
    const RoadSpan span = roadSpan(env, r);
    const bool alongX = span.start.x != span.end.x;
    const float across = alongX ? std::abs(z - span.start.z) : std::abs(x - span.start.x);
    const float from = alongX ? span.start.x : span.start.z, to = alongX ? span.end.x : span.end.z;
    const float at = alongX ? x : z;
    // Only the strip beside the road counts, on either side: past half its width, up to the verge
    // and kerb widths beyond that.
    if (across <= r.width / 2 || across > r.width / 2 + side) continue;
    if (at < std::min(from, to) || at > std::max(from, to)) continue;
    // The quotient is signed on both halves, so it also holds for a road running towards smaller
    // coordinates: from 95 to 10, the point 78 gives -17 / -85 = 0.2.
    raise(span.start.y + (span.end.y - span.start.y) * (at - from) / (to - from) + s.vergeLift);
  }
  for (const auto& j : env.junctions) {
    const float dx = std::abs(x - j.position.x), dz = std::abs(z - j.position.z);
    const float half = j.size / 2;
    // Only the squares diagonally off the corners qualify. For size 20 and a side of 3, a point 11
    // and 12 m from the centre is in one; a point 11 and 5 m away is not.
    if (dx > half && dz > half && dx <= half + side && dz <= half + side)
      raise(j.position.y + s.vergeLift);
  }
  return top;
}

}  // namespace

// Pavement decides alone, even where something else would be higher. Elsewhere the highest of
// ground, verge and hills counts, so a hill or verge below the ground's top has no effect.
float groundHeight(const EnvironmentContent& env, float x, float z) {
  if (const auto paved = surfaceHeight(env, x, z)) return *paved;
  float top = env.ground.top;
  if (const auto verge = vergeHeight(env, x, z)) top = std::max(top, *verge);
  for (const auto& h : env.hills)
    if (const auto hill = hillHeight(h, x, z)) top = std::max(top, *hill);
  return top;
}

// Samples the ground at the prop's centre and at the four corners of its turned base, and takes
// the lowest. On a slope the prop therefore has to sink in uphill rather than float downhill.
float standingHeight(const EnvironmentContent& env, const PropContent& p) {
  const float r = glm::radians(p.yaw);
  // The prop's own x and z axes on the ground plane. At yaw 90 they are (0, -1) and (1, 0).
  const engine::Vec2 right{std::cos(r), -std::sin(r)}, ahead{std::sin(r), std::cos(r)};
  float lowest = groundHeight(env, p.position.x, p.position.z);
  for (const float sx : {-0.5f, 0.5f})
    for (const float sz : {-0.5f, 0.5f}) {
      const engine::Vec2 c = engine::Vec2{p.position.x, p.position.z} + right * (sx * p.size.x) +
                             ahead * (sz * p.size.z);
      lowest = std::min(lowest, groundHeight(env, c.x, c.y));
    }
  return lowest;
}

EnvironmentContent loadEnvironment(const std::filesystem::path& file) {
  const ContentNode root = ContentNode::load(file);
  EnvironmentContent env;
  env.name = readName(root, "name");
  env.ground = readGround(root.child("ground"));
  env.colors = readColors(root.child("colors"));
  env.surfaces = readSurfaces(root.child("surfaces"), env.sprites);

  const auto junctions = root.itemsOrEmpty("junctions");
  // Every junction must be stored before the first road is read, since roads look their ends up by
  // name.
  for (const auto& j : junctions)
    env.junctions.push_back(readJunction(j));
  refuseDuplicates(junctions, env.junctions, "junction");
  for (const auto& r : root.itemsOrEmpty("roads"))
    env.roads.push_back(readEnvironmentRoad(r, env));
  const auto yards = root.itemsOrEmpty("yards");
  for (const auto& y : yards)
    env.yards.push_back(readYard(y));
  refuseDuplicates(yards, env.yards, "yard");

  // Hills and props are both tested against this list, which holds junctions and roads but no
  // yards.
  std::vector<Footprint> paved;
  for (const auto& j : env.junctions)
    paved.push_back(around(j.position, j.size, j.size));
  for (const auto& r : env.roads)
    paved.push_back(roadFootprint(roadSpan(env, r)));
  for (const auto& n : root.itemsOrEmpty("hills")) {
    HillContent h = readHill(n);
    // The hill's whole bounding rectangle has to keep clear, whatever its shape inside.
    for (const auto& road : paved)
      if (road.overlaps(around(h.position, h.size.x, h.size.z)))
        n.fail("covers a road or junction");
    env.hills.push_back(h);
  }

  // Props may stand in yards (cones marking bays), never on the roads.
  std::vector<Footprint> props;
  // One object for all props, because it remembers whose turn it is for each kind.
  PropModels models(root, modelsFolderOf(file, 1));
  for (const auto& n : root.itemsOrEmpty("props")) {
    PropContent p = readProp(n, models);
    props.push_back(propFootprint(p));
    for (const auto& road : paved)
      if (road.overlaps(props.back())) n.fail("stands on a road or junction");
    // Needs junctions, roads, yards and hills to be complete, or the measured ground would be too
    // low or missing its pavement.
    const float ground = standingHeight(env, p);
    if (std::abs(p.position.y - ground) > kStandingTolerance) {
      std::ostringstream problem;
      problem << "stands at y = " << p.position.y
              << ", not on the ground beneath it (y = " << ground << ")";
      n.field("position").fail(problem.str());
    }
    env.props.push_back(p);
  }
  const auto anchors = root.items("anchors");
  for (const auto& n : anchors) {
    AnchorContent a = readAnchor(n);
    // Asks for pavement, not ground: an anchor on grass or a hill gets no height and is refused.
    const auto h = surfaceHeight(env, a.position.x, a.position.z);
    if (!h) n.fail("anchor '" + a.name + "' does not lie on a road, junction or yard");
    // Anchors get half a metre of play, far more than the 2 cm allowed to props.
    if (std::abs(*h - a.position.y) > 0.5f)
      n.fail("anchor '" + a.name + "' floats off the road surface");
    // Uses the props' bounding rectangles, so an anchor beside a slanted prop can be refused
    // although it misses the prop itself.
    for (const auto& f : props)
      if (f.contains(a.position.x, a.position.z))
        n.fail("anchor '" + a.name + "' is inside a prop");
    env.anchors.push_back(a);
  }
  refuseDuplicates(anchors, env.anchors, "anchor");
  // Stations are read last, when env already holds everything else.
  env.stations = readStations(root, env);
  root.finish();
  return env;
}

}  // namespace game
