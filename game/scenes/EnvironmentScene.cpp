#include "game/scenes/EnvironmentScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/model/Model.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Resources.h"
#include "game/passengers/BusStop.h"
#include "game/presentation/RandomVoiceover.h"
#include "game/scenes/ModelFit.h"
#include "game/scenes/StationBuilder.h"
#include "game/scenes/content/HillShape.h"

namespace game {

using engine::Vec3;
using engine::Visual;

void ShelterFigures::start() {
  for (auto* body : object().getComponentsInChildren<engine::RigidBody>(true))
    body->destroy();
}

void NavMeshBaker::start() {
  engine().service<engine::NavMesh>().build();
}

namespace {

// How far paved pieces reach below the ground's top, so no gap opens under a raised road.
constexpr float kFooting = 1.0f;
// Crossings lie this far above the road, enough that depth never mixes them up with it.
constexpr float kPaintLift = 0.03f;
// The body under a paved top stops short of it, so the two never share a plane.
constexpr float kBodyGap = 0.05f;
// A crossing keeps this far back from the junction's edge.
constexpr float kCrossingSetBack = 1.0f;

// The material that draws a surface texture (one per picture, shared by every scene).
std::string surfaceMaterial(engine::Engine& e, const std::string& texture) {
  const std::string name = "Surface_" + texture;
  auto& resources = e.service<engine::Resources>();
  if (!resources.material(name))
    resources.addMaterial(name)->setMainTexture(std::make_shared<engine::Texture>(texture, 1, 1));
  return name;
}

class EnvironmentAssembler {
 public:
  EnvironmentAssembler(engine::Engine& e, const EnvironmentContent& env, int layer,
                       engine::SceneObject& root)
      : e_(e), env_(env), layer_(layer), root_(root) {}

  void build() {
    ground();
    auto& paved = group("Roads");
    for (const auto& j : env_.junctions) {
      auto& o = slab(paved, "Junction_" + j.name, j.position, {j.size, j.size},
                     env_.colors.junction, surfaces().junction);
      verges(o, j);
      voiceoverZone(o, j);
    }
    for (const auto& y : env_.yards)
      slab(paved, "Yard_" + y.name, y.position, y.size, env_.colors.yard, surfaces().yard);
    for (const auto& r : env_.roads)
      road(paved, r);
    hills();
    auto& props = group("Props");
    for (size_t i = 0; i < env_.props.size(); ++i)
      prop(props, env_.props[i], i);
    auto& anchors = group("Anchors");
    for (const auto& a : env_.anchors) {
      auto& o = e_.createObject(a.name, &anchors);
      o.transform().setPosition(a.position);
      o.transform().setEulerAngles({0, a.yaw, 0});
    }
  }

 private:
  engine::SceneObject& group(const char* name) { return e_.createObject(name, &root_); }
  const SurfacesContent& surfaces() const { return env_.surfaces; }

  // A visual-only box under `parent`, centred at `at`.
  engine::SceneObject& block(engine::SceneObject& parent, const char* name, Vec3 at, Vec3 size,
                             engine::Color c) {
    auto& o = e_.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    o.addComponent<Visual>(Visual::Shape::Box, size, c).castsShadow = false;
    return o;
  }

  // A box the bus meets as it meets the ground: kerbs, pavements and embankments.
  void solidBlock(engine::SceneObject& parent, const char* name, Vec3 at, Vec3 size,
                  engine::Color c) {
    auto& o = block(parent, name, at, size, c);
    o.setLayer(layer_);
    o.addComponent<engine::BoxCollider>(size);
  }

  Visual& flat(engine::SceneObject& o, Visual::Shape shape, Vec3 size, engine::Color color,
               const std::string& texture) {
    auto& v = o.addComponent<Visual>(shape, size, color);
    v.material = surfaceMaterial(e_, texture);
    v.castsShadow = false;
    return v;
  }

  void ground() {
    auto& g = group("Ground");
    const GroundContent& c = env_.ground;
    const int nx = static_cast<int>(std::ceil((c.max.x - c.min.x) / c.tileSize));
    const int nz = static_cast<int>(std::ceil((c.max.y - c.min.y) / c.tileSize));
    const float sx = (c.max.x - c.min.x) / static_cast<float>(nx);
    const float sz = (c.max.y - c.min.y) / static_cast<float>(nz);
    for (int i = 0; i < nx; ++i)
      for (int k = 0; k < nz; ++k) {
        auto& tile = e_.createObject("Tile_" + std::to_string(i) + "_" + std::to_string(k), &g);
        tile.setLayer(layer_);
        tile.transform().setPosition({c.min.x + sx * (static_cast<float>(i) + 0.5f),
                                      c.top - kFooting / 2,
                                      c.min.y + sz * (static_cast<float>(k) + 0.5f)});
        const Vec3 size{sx, kFooting, sz};
        tile.addComponent<engine::BoxCollider>(size);
        flat(tile, Visual::Shape::Plane, size, c.color, surfaces().ground).offset = {
            0, kFooting / 2, 0};
      }
  }

  // Depth of a paved piece whose top is at `top`: down into the ground.
  float depth(float top) const { return std::max(top - env_.ground.top, 0.0f) + kFooting; }

  // A flat paved piece: its top face centred on `top`, textured in squares, on a body of the
  // verges' colour down to the ground.
  engine::SceneObject& slab(engine::SceneObject& parent, const std::string& name, Vec3 top,
                            engine::Vec2 size, engine::Color color, const std::string& texture) {
    auto& o = e_.createObject(name, &parent);
    o.setLayer(layer_);
    const float d = depth(top.y);
    o.transform().setPosition(top - Vec3{0, d / 2, 0});
    paved(o, {size.x, d, size.y}, color, Visual::Shape::Plane, texture);
    block(o, "Body", {0, -kBodyGap / 2, 0}, {size.x, d - kBodyGap, size.y}, surfaces().vergeColor);
    return o;
  }

  // The verge's corners around a junction, where the verges of the roads meeting it end.
  void verges(engine::SceneObject& o, const JunctionContent& j) {
    const SurfacesContent& s = surfaces();
    const float side = s.vergeWidth + s.kerbWidth;
    if (side <= 0) return;
    const float d = depth(j.position.y);
    const float reach = (j.size + side) / 2;
    for (const float x : {-reach, reach})
      for (const float z : {-reach, reach})
        solidBlock(o, "VergeCorner", {x, s.vergeLift / 2, z}, {side, d + s.vergeLift, side},
                   s.vergeColor);
  }

  // Driving across a junction may get a remark from the driver: a cube of the junction's size
  // standing on it.
  void voiceoverZone(engine::SceneObject& junction, const JunctionContent& j) {
    auto& zone = e_.createObject("VoiceoverZone", &junction);
    zone.transform().setPosition(j.position + Vec3{0, j.size / 2, 0});
    zone.addComponent<engine::BoxCollider>(Vec3{j.size, j.size, j.size}).setTrigger(true);
    zone.addComponent<RandomVoiceover>();
  }

  // Collider, floor and visual of a paved box of full size `size`, the visual on its top face.
  void paved(engine::SceneObject& o, Vec3 size, engine::Color color, Visual::Shape shape,
             const std::string& texture) {
    o.addComponent<engine::BoxCollider>(size);
    o.addComponent<engine::NavSurface>(size);
    flat(o, shape, {size.x, 0, size.z}, color, texture).offset = {0, size.y / 2, 0};
  }

  // A road: a box tilted along its run so its top face joins the two junction edges.
  void road(engine::SceneObject& parent, const RoadContent& r) {
    const RoadSpan s = roadSpan(env_, r);
    const Vec3 run = s.end - s.start;
    const float length = glm::length(run);
    const float d = depth(std::max(s.start.y, s.end.y));
    auto& o = e_.createObject("Road_" + r.from + "_" + r.to, &parent);
    o.setLayer(layer_);
    const Vec3 middle = (s.start + s.end) * 0.5f;
    o.transform().setPosition(middle);
    o.transform().lookAt(middle + run);
    o.transform().setPosition(middle - o.transform().up() * (d / 2));
    paved(o, {r.width, d, length}, env_.colors.road, Visual::Shape::RoadStrip, surfaces().road);
    const SurfacesContent& sf = surfaces();
    for (const float side : {-1.0f, 1.0f}) {
      // Kerb and verge reach from the body's foot to the verge's top, beside the road.
      const float height = d + sf.vergeLift;
      if (sf.kerbWidth > 0) {
        block(o, "Kerb", {side * (r.width + sf.kerbWidth) / 2, sf.vergeLift / 2, 0},
              {sf.kerbWidth, height, length}, sf.kerbColor);
        kerbRamp(o, side, r.width, d, length);
      }
      if (sf.vergeWidth > 0)
        solidBlock(o, "Verge",
                   {side * (r.width / 2 + sf.kerbWidth + sf.vergeWidth / 2), sf.vergeLift / 2, 0},
                   {sf.vergeWidth, height, length}, sf.vergeColor);
    }
    if (sf.crossing.empty()) return;
    // A zebra at each end, its stripes along the road: the strip runs across the road.
    const float from = length / 2 - kCrossingSetBack - sf.crossingDepth / 2;
    for (const float end : {-from, from}) {
      auto& crossing = e_.createObject("Crossing", &o);
      crossing.transform().setLocalPosition({0, d / 2 + kPaintLift, end});
      crossing.transform().setLocalEulerAngles({0, 90, 0});
      flat(crossing, Visual::Shape::RoadStrip, {sf.crossingDepth, 0, r.width}, {1, 1, 1, 1},
           sf.crossing);
    }
  }

  // The kerb's solid part: a ramp across its width from the road's top up to the verge's, so a
  // wheel rolls onto the pavement instead of striking a step (which slewed the bus about).
  void kerbRamp(engine::SceneObject& road, float side, float width, float depth, float length) {
    const SurfacesContent& sf = surfaces();
    constexpr float kThickness = 0.5f;
    const float angle = side * std::atan2(sf.vergeLift, sf.kerbWidth);
    auto& o = e_.createObject("KerbRamp", &road);
    o.setLayer(layer_);
    o.transform().setLocalPosition(
        {side * (width + sf.kerbWidth) / 2 + std::sin(angle) * kThickness / 2,
         depth / 2 + sf.vergeLift / 2 - std::cos(angle) * kThickness / 2, 0});
    o.transform().setLocalEulerAngles({0, 0, glm::degrees(angle)});
    o.addComponent<engine::BoxCollider>(
        Vec3{std::hypot(sf.kerbWidth, sf.vergeLift), kThickness, length});
  }

  // Mounds of ground: the upper half of a flattened sphere, solid as drawn.
  void hills() {
    if (env_.hills.empty()) return;
    auto& g = group("Hills");
    for (size_t i = 0; i < env_.hills.size(); ++i) {
      const HillContent& h = env_.hills[i];
      auto& o = e_.createObject("Hill_" + std::to_string(i), &g);
      o.setLayer(layer_);
      o.transform().setPosition(h.position);
      HillMesh mesh = hillMesh(h);
      o.addComponent<engine::MeshCollider>(std::move(mesh.vertices), std::move(mesh.indices));
      flat(o, Visual::Shape::Sphere, {h.size.x, h.size.y * 2, h.size.z}, h.color, surfaces().hill)
          .textureMetres = surfaces().hillTextureMetres;
    }
  }

  void prop(engine::SceneObject& parent, const PropContent& p, size_t index) {
    static constexpr const char* kNames[] = {"Building", "Tree",        "Fence", "Cone",
                                             "Shelter",  "StreetLight", "Bush",  "Barrel"};
    const auto kind = static_cast<size_t>(p.kind);
    auto& o = e_.createObject(std::string(kNames[kind]) + "_" + std::to_string(index), &parent);
    o.transform().setPosition(p.position + Vec3{0, p.size.y / 2, 0});
    o.transform().setEulerAngles({0, p.yaw, 0});
    o.addComponent<engine::BoxCollider>(p.size);
    o.addComponent<engine::NavObstacle>(p.size);
    if (p.kind == PropContent::Kind::Shelter) shelter(o, p);
    look(o, p);
  }

  // The prop's model stretched to fill its box. A model laid out along x on a prop that runs
  // along z (a fence down the side of a field) is turned a quarter first, on a child of its own
  // after the prop's other children, so theirs keep their places.
  void look(engine::SceneObject& o, const PropContent& p) {
    const auto model = engine::loadModel(p.model);
    const Vec3 lo = model->boundsMin(), hi = model->boundsMax();
    const Vec3 extent = glm::max(hi - lo, Vec3(1e-3f));
    const bool turn = (extent.x > extent.z) != (p.size.x > p.size.z) &&
                      std::abs(p.size.x - p.size.z) > 1e-3f &&
                      std::abs(extent.x - extent.z) > 1e-3f;
    engine::SceneObject* holder = &o;
    Vec3 size = p.size;
    if (turn) {
      holder = &e_.createObject("Look", &o);
      holder->transform().setLocalEulerAngles({0, 90, 0});
      size = {p.size.z, p.size.y, p.size.x};
    }
    addFittedModel(*holder, p.model, size, p.color);
  }

  // Children 0 and 1 are the two seats the shelter's figures take, side by side on its bench.
  void shelter(engine::SceneObject& o, const PropContent& p) {
    for (float side : {-0.25f, 0.25f})
      e_.createObject(side < 0 ? "Seat0" : "Seat1", &o)
          .transform()
          .setLocalPosition({side * p.size.x, -p.size.y / 2, 0});
    o.addComponent<BusStop>();
    o.addComponent<ShelterFigures>();
  }

  engine::Engine& e_;
  const EnvironmentContent& env_;
  int layer_;
  engine::SceneObject& root_;
};

}  // namespace

engine::SceneObject& buildEnvironment(engine::Engine& engine, const EnvironmentContent& env,
                                      int groundLayer, engine::SceneObject* parent) {
  auto& root = engine.createObject(env.name, parent);
  EnvironmentAssembler(engine, env, groundLayer, root).build();
  buildStations(engine, env, root);
  return root;
}

}  // namespace game
