/*
 * Builds a level's drop zones and trailers as objects under one "Cargo" root. CargoAssembler makes
 * the zones first, because a trailer refers to its destination zone by name, and then for each
 * trailer its body, park spot, coupling zone and cut-scene camera. The components on these objects
 * are joined here: TrailerAttachController gets the hitch and the camera, and TrailerStatusHandler
 * gets the hitch, the destination and the spot. Zones, arrows and cut-scene cameras start
 * inactive.
 */
#include "game/scenes/CargoBuilder.h"

#include <map>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/Trailer.h"
#include "game/bus/Layers.h"
#include "game/bus/TrailerStatusHandler.h"
#include "game/passengers/DropPointHandler.h"
#include "game/passengers/TrailerAttachController.h"
#include "game/scenes/ModelFit.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::Visual;

// Keeps references to the content, the environment and the root, so it must not outlive them;
// buildCargo uses it as a temporary within one statement.
class CargoAssembler {
 public:
  CargoAssembler(engine::Engine& e, const GameContent& c, const EnvironmentContent& env,
                 SceneObject& root)
      : e_(e), look_(c.cargo), env_(env), root_(root) {}

  void build(const LevelCargoContent& cargo) {
    // Name to zone object, filled before the trailers are made. A trailer with an empty zone name
    // gets a null destination, and a name that is not among the zones makes at() throw.
    std::map<std::string, SceneObject*> zones;
    for (const ZoneContent& z : cargo.zones)
      zones[z.name] = &zone(z);
    for (const TrailerContent& t : cargo.trailers)
      trailer(t, t.zone.empty() ? nullptr : zones.at(t.zone));
  }

 private:
  // Puts the object where place() resolves the spot in the environment, in world terms; only the
  // yaw is taken, so the object stands upright.
  SceneObject& placed(SceneObject& parent, const std::string& name, const SpotContent& spot) {
    const Placement p = place(env_, spot);
    auto& o = e_.createObject(name, &parent);
    o.transform().setPosition(p.position);
    o.transform().setEulerAngles({0, p.yaw, 0});
    return o;
  }
  SceneObject& child(SceneObject& parent, const char* name, Vec3 at) {
    auto& o = e_.createObject(name, &parent);
    o.transform().setLocalPosition(at);
    return o;
  }
  // A ground marking: the plane lies 0.03 above its parent's origin so that it does not coincide
  // with a surface at that height. The y of `size` is ignored, which lets a trigger's size be
  // passed as it is.
  Visual& flat(SceneObject& parent, const char* name, Vec3 size, engine::Color color) {
    auto& v = child(parent, name, {0, 0.03f, 0})
                  .addComponent<Visual>(Visual::Shape::Plane, Vec3{size.x, 0, size.z}, color);
    v.castsShadow = false;
    return v;
  }
  SceneObject& marker(SceneObject& parent) {
    auto& o = child(parent, "Arrow", {0, look_.markerHeight, 0});
    o.addComponent<Visual>(Visual::Shape::Sphere, look_.markerSize, look_.markerColor);
    o.setActive(false);
    return o;
  }
  // The box is raised by half its height so that its bottom rests on the object's origin: a height
  // of 4 puts the centre at 2.
  void trigger(SceneObject& o, Vec3 size) {
    auto& box = o.addComponent<engine::BoxCollider>(size);
    box.setCenter({0, size.y / 2, 0});
    box.setTrigger(true);
  }

  SceneObject& zone(const ZoneContent& z) {
    auto& o = placed(root_, z.name, z.at);
    trigger(o, look_.zoneSize);
    auto& drop = o.addComponent<DropPointHandler>();
    drop.dropAmplitude = z.isPark ? look_.parkAmplitude : look_.dropAmplitude;
    drop.isPark = z.isPark;
    drop.dropPlatform = flat(o, "Platform", look_.zoneSize, look_.zoneColor);
    drop.arrow = marker(o);
    o.addComponent<engine::MinimapItem>();
    o.setActive(false);
    return o;
  }

  // Builds the trailer with its origin on the ground and its front towards +z; `destination` may
  // be null and is passed on as it is.
  void trailer(const TrailerContent& t, SceneObject* destination) {
    // The trailer: a box van on four wheels with a drawbar, its coupling point at the front.
    auto& o = placed(root_, t.name, t.at);
    o.setLayer(kTrailerLayer);
    o.setTag("Cargo");
    const Vec3 body = look_.trailerBody;
    o.addComponent<engine::RigidBody>(look_.trailer.mass);
    // The body's underside sits one wheel diameter up, measured on the first wheel, so the content
    // needs at least one. With a radius of 0.5 and a body 2.5 high the floor is at 1 and the
    // body's centre at 2.25, for the collider and the model alike.
    const float floor = 2 * look_.trailer.wheels.front().radius;
    o.addComponent<engine::BoxCollider>(body).setCenter({0, floor + body.y / 2, 0});
    o.addComponent<engine::Trailer>(look_.trailer);
    addFittedModel(child(o, "Box", {0, floor + body.y / 2, 0}), look_.trailerModel, body,
                   look_.trailerColor);
    child(o, "Stripe", {0, floor + body.y * 0.3f, 0})
        .addComponent<Visual>(Visual::Shape::Box, Vec3{body.x + 0.04f, 0.3f, body.z * 0.9f},
                              engine::Color{0.85f, 0.2f, 0.15f, 1});
    // The quarter turn about z lays the cylinder's 0.35 height along x as the wheel's width. The y
    // comes from the radius, not from the wheel's position, so each wheel touches the ground.
    for (const auto& w : look_.trailer.wheels)
      child(o, "Wheel", {w.position.x, w.radius, w.position.z})
          .addComponent<Visual>(Visual::Shape::Cylinder, Vec3{2 * w.radius, 0.35f, 2 * w.radius},
                                engine::Color{0.08f, 0.08f, 0.08f, 1})
          .object()
          .transform()
          .setLocalEulerAngles({0, 0, 90});
    const Vec3 hitchAt = look_.trailerHitch;
    // Fills the gap between the body's front face and the hitch: with a body 6 long and the hitch
    // at z 4.5 the bar is 1.5 long, centred at 3.75. The hitch must lie ahead of the front face or
    // the length turns negative.
    child(o, "Drawbar", {0, hitchAt.y, (hitchAt.z + body.z / 2) / 2})
        .addComponent<Visual>(Visual::Shape::Box, Vec3{0.2f, 0.15f, hitchAt.z - body.z / 2},
                              engine::Color{0.2f, 0.2f, 0.2f, 1});
    auto& hitch = child(o, "Hitch", hitchAt);
    hitch.addComponent<engine::CouplingPoint>(engine::CouplingPoint::Role::Towed);

    // Its park spot, and the coupling zone ahead of it where the bus backs in.
    auto& spot = placed(root_, t.name + "Spot", t.at);
    flat(spot, "Platform", look_.parkSpotSize, look_.parkSpotColor);
    // A child of the spot, so hiding the spot takes the coupling zone, its platform and its arrow
    // along.
    auto& coupling = child(spot, "CouplingZone", {0, 0, look_.couplingAhead});
    trigger(coupling, look_.couplingZone);
    auto& attach = coupling.addComponent<TrailerAttachController>();
    attach.dropPlatform = flat(coupling, "Platform", look_.couplingZone, look_.zoneColor);
    attach.arrow = marker(coupling);
    attach.trailerPoint = hitch;
    // Where a bus stands, facing away, before it backs in (a place for the bots; nothing shown).
    child(coupling, "LineUp", {0, 0, look_.lineUpAhead});
    attach.cutsceneSeconds = look_.cutsceneSeconds;
    attach.holdSeconds = look_.cutsceneHold;
    // Beside the spot, not on it: the spot is hidden the moment the trailer couples.
    auto& cam = e_.createObject(t.name + "CutsceneCamera", &root_);
    // The offset is turned by the coupling zone's rotation, so the view is framed the same way
    // whichever way the trailer was parked.
    cam.transform().setPosition(coupling.transform().position() +
                                coupling.transform().rotation() * look_.cutsceneCamera);
    cam.addComponent<engine::Camera>().depth = 10;
    cam.transform().lookAt(coupling.transform().position() + Vec3{0, 1, 0});
    cam.setActive(false);
    attach.cutsceneCam = cam;

    // Added last, as it needs the hitch, the spot and the destination zone to exist.
    auto& status = o.addComponent<TrailerStatusHandler>();
    status.attachPoint = hitch;
    status.companyName = t.name;
    status.destinationPosition = destination;
    status.rewardCoins = t.rewardCoins;
    status.parkSpot = spot;
    status.resetDelay = look_.resetSeconds;
  }

  engine::Engine& e_;
  const CargoLook& look_;
  const EnvironmentContent& env_;
  SceneObject& root_;
};

}  // namespace

SceneObject* buildCargo(engine::Engine& engine, const GameContent& content, SceneObject& level,
                        const LevelCargoContent& cargo, const EnvironmentContent& environment) {
  if (cargo.empty()) return nullptr;
  auto& root = engine.createObject("Cargo", &level);
  CargoAssembler(engine, content, environment, root).build(cargo);
  return &root;
}

}  // namespace game
