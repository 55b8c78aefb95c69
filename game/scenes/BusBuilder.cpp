/*
 * Assembles buses from content data as trees of scene objects. buildVehicle() makes the common
 * part: body, physics, decals, passenger paths, minimap camera and wheels. buildPlayerBus() starts
 * from that result and adds paint, garage textures, upgrades, door, seats, triggers, hitch, sounds
 * and effects, wiring them into the bus's controllers. It relies on the body visual and the
 * "Decal" child that buildVehicle() leaves behind. Paint materials and textures are matched by
 * name through the engine's Resources.
 */
#include "game/scenes/BusBuilder.h"

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapItem.h"
#include "engine/model/Model.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Resources.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/VehicleController.h"
#include "engine/vehicle/WheelVisuals.h"
#include "game/bus/BusController.h"
#include "game/bus/BusCustomizationHandler.h"
#include "game/bus/CarUpgrade.h"
#include "game/bus/DecalManager.h"
#include "game/bus/PlayerVehicleController.h"
#include "game/passengers/NPCDisable.h"
#include "game/scenes/SoundSetup.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using engine::Visual;

namespace {

// The position is local to the parent, so bus parts are placed in the bus's own frame and move
// with it.
SceneObject& child(engine::Engine& e, SceneObject& parent, const std::string& name, Vec3 at) {
  auto& o = e.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

// Waypoints become children in the order of the points, so child index and route order agree.
SceneObject& path(engine::Engine& e, SceneObject& parent, const std::string& name,
                  const std::vector<Vec3>& points) {
  auto& p = e.createObject(name, &parent);
  for (size_t i = 0; i < points.size(); ++i)
    child(e, p, "Waypoint" + std::to_string(i), points[i]);
  return p;
}

// Boarding and alighting use the same set-up and differ in box and isOut. The collider is a
// trigger, so it detects passengers without blocking them.
void countingTrigger(engine::Engine& e, SceneObject& bus, const std::string& name,
                     const BoxContent& box, bool isOut, int fare) {
  auto& t = child(e, bus, name, box.position);
  t.addComponent<engine::BoxCollider>(box.size).setTrigger(true);
  auto& counter = t.addComponent<NPCDisable>();
  counter.isOut = isOut;
  counter.fare = fare;
}

std::vector<VoiceOvers> voiceOvers(engine::Engine& e, const std::vector<SpokenLineContent>& lines) {
  std::vector<VoiceOvers> out;
  for (const auto& l : lines)
    out.push_back({l.text, clip(e, l.clip)});
  return out;
}

}  // namespace

// Shows one named node of the bus's model on the given object. The visual is returned so that a
// caller can still change its material and colour, as buildPlayerBus() does for the door.
Visual& busModelPart(SceneObject& o, const BusContent& bus, const char* node, engine::Color color) {
  auto& v = o.addComponent<Visual>();
  v.shape = Visual::Shape::Model;
  v.model = bus.model;
  v.node = node;
  v.color = color;
  return v;
}

void buildBusWheels(engine::Engine& e, SceneObject& o, const BusContent& bus) {
  auto& turner = o.addComponent<engine::WheelVisuals>();
  turner.steeringRatio = bus.steeringWheelRatio;
  const auto& settings = bus.vehicle.wheels;
  for (size_t i = 0; i < settings.size(); ++i) {
    const auto& w = settings[i];
    // The height is the wheel's radius, not the y of its setting: a wheel of radius 0.5 is centred
    // 0.5 above the bus's origin and just touches that level.
    auto& wheel = child(e, o, "Wheel" + std::to_string(i), {w.position.x, w.radius, w.position.z});
    busModelPart(wheel, bus, "Wheel", bus.decalColor);
    turner.wheels.push_back(wheel);
  }
  const auto model = engine::loadModel(bus.model);
  // Column 3 of the node's global matrix is its translation, so the part sits where the model has
  // it. The model must contain a "SteeringWheel" node, as the lookup is dereferenced directly.
  auto& steering = child(e, o, "SteeringWheel", Vec3(model->node("SteeringWheel")->global[3]));
  busModelPart(steering, bus, "SteeringWheel", bus.decalColor);
  turner.steeringWheel = steering;
}

namespace {

SceneObject& effect(engine::Engine& e, SceneObject& parent, const std::string& name,
                    double duration, engine::Color color) {
  auto& o = e.createObject(name, &parent);
  auto& fx = o.addComponent<engine::ParticleEffect>();
  // The same duration limits the effect and each particle, so a particle born late in a run can
  // outlast it.
  fx.duration = duration;
  fx.particleLifetime = duration;
  o.addComponent<Visual>(Visual::Shape::Sphere, Vec3{0.6f, 0.6f, 0.6f}, color);
  return o;
}

}  // namespace

SceneObject& buildExplosion(engine::Engine& e, const GameContent& content, SceneObject& parent) {
  return effect(e, parent, "Explosion", content.gameplay.explosionDuration,
                engine::Color{1, 0.5f, 0.1f, 1});
}

// The order of the calls fixes the child indices: decals must be added first and the passenger
// paths second. Anything a caller adds, such as the player's door, comes after these children.
SceneObject& buildVehicle(engine::Engine& e, const GameContent& content, const BusContent& bus,
                          const std::string& name) {
  auto& o = e.createObject(name);
  busModelPart(o, bus, "Body", bus.bodyColor);
  o.addComponent<engine::RigidBody>(bus.vehicle.mass);
  // The collider is centred on the body's position rather than the object's origin, the same point
  // buildDecals() uses for its holder.
  o.addComponent<engine::BoxCollider>(bus.body.size).setCenter(bus.body.position);
  o.addComponent<engine::VehicleController>(bus.vehicle);
  o.addComponent<engine::MinimapItem>();
  // Child 0: the decals, the first shown.
  buildDecals(e, o, bus);
  // Child 1: the passenger paths.
  auto& paths = child(e, o, "PassengerPaths", {0, 0, 0});
  // Both paths start switched off; their waypoints still exist as children and hold the route.
  path(e, paths, "BoardingPath", bus.boardingPath).setActive(false);
  path(e, paths, "AlightingPath", bus.alightingPath).setActive(false);
  child(e, o, "MinimapCamera", {0, content.gameplay.minimapCameraHeight, 0});
  buildBusWheels(e, o, bus);
  return o;
}

// Sizes are shares of the body's, and positions are measured from its centre, where the holder
// sits. Side shapes are wider than the body by kDecalLift on each side, so they stand clear of its
// surface. The roof panel is 4 lifts thick and centred 2 lifts above the roof, so its underside
// lies exactly on it. On a body 3 high, the low band is 0.36 high and centred at -0.96, covering
// -1.14 to -0.78.
SceneObject& buildDecals(engine::Engine& e, SceneObject& bus, const BusContent& content) {
  auto& holder = child(e, bus, "Decal", content.body.position);
  const Vec3 s = content.body.size;
  // A stripe, a low band, a roof panel and a side block: what a player can tell apart.
  const struct {
    // The table must keep one entry for each of the kBusDecals: a missing entry would become a
    // shape of zero size.
    Vec3 size, at;
  } shapes[kBusDecals] = {
      {{s.x + 2 * kDecalLift, s.y * 0.2f, s.z * 0.9f}, {0, 0, 0}},
      {{s.x + 2 * kDecalLift, s.y * 0.12f, s.z * 0.96f}, {0, -s.y * 0.32f, 0}},
      {{s.x * 0.9f, 4 * kDecalLift, s.z * 0.7f}, {0, s.y / 2 + 2 * kDecalLift, 0}},
      {{s.x + 2 * kDecalLift, s.y * 0.5f, s.z * 0.25f}, {0, 0, -s.z * 0.2f}},
  };
  auto& manager = holder.addComponent<DecalManager>();
  for (size_t i = 0; i < kBusDecals; ++i) {
    auto& d = child(e, holder, "Decal" + std::to_string(i), shapes[i].at);
    d.addComponent<Visual>(Visual::Shape::Box, shapes[i].size, content.decalColor);
    // Exactly one decal starts visible, and decalsList keeps the same order as the holder's
    // children.
    d.setActive(i == 0);
    manager.decalsList.emplace_back(d);
  }
  return holder;
}

// These names are the only link between a bus and its paint: buildPlayerBus() both stores them in
// the visuals and looks the materials up by them, so whoever creates the materials must use the
// same ones.
std::string busBodyMaterial(size_t index) {
  return "BusBody" + std::to_string(index);
}

std::string busDecalMaterial(size_t index) {
  return "BusDecal" + std::to_string(index);
}

namespace {

Tier tier(const TierContent& c) {
  Tier t;
  t.value = c.value;
  t.minVal = c.min;
  t.maxVal = c.max;
  // Emptied first, so the list holds the content's steps alone, in their order.
  t.upgradeAmount.clear();
  for (const UpgradeStepContent& s : c.steps)
    t.upgradeAmount.push_back({s.increase, s.coins});
  return t;
}

}  // namespace

void addCarUpgrade(SceneObject& bus, const BusContent& content, size_t index, bool playable) {
  auto& u = bus.addComponent<CarUpgrade>();
  u.isPlayable = playable;
  u.carIndex = static_cast<int>(index);
  u.acceleration = tier(content.acceleration);
  u.speed = tier(content.speed);
  u.handling = tier(content.handling);
}

// Returns the texture registered under the name. If there is none, a 0 by 0 texture is registered
// in its place, so the caller has an object to refer to.
std::shared_ptr<engine::Texture> busTexture(engine::Engine& e, const std::string& name) {
  auto& resources = e.service<engine::Resources>();
  if (auto t = resources.texture(name)) return t;
  return resources.addTexture(std::make_shared<engine::Texture>(name, 0, 0));
}

// The index must be valid in both content.buses and content.garageItems.buses. It also goes into
// the object, material and texture names and sets the bus's place in the garage.
SceneObject& buildPlayerBus(engine::Engine& e, const GameContent& content, size_t index) {
  const BusContent& bus = content.buses[index];
  const GameplayContent& g = content.gameplay;
  auto& o = buildVehicle(e, content, bus, "Bus" + std::to_string(index));
  // Once the garage has made the paint materials they carry the colour (the renderer multiplies
  // it with the shape's own); before, the shapes keep the bus's own colours.
  const auto& resources = e.service<engine::Resources>();
  // The material name is stored even when no such material exists yet; only the change to white
  // depends on it. White leaves the material's colour unchanged when the two are multiplied.
  auto paint = [&resources](Visual& v, const std::string& material) {
    v.material = material;
    if (resources.material(material)) v.color = {1, 1, 1, 1};
  };
  // Both dereferences here count on buildVehicle(): it put the body's visual on the root and named
  // the decal holder "Decal".
  paint(*o.getComponent<Visual>(), busBodyMaterial(index));
  engine::SceneObject& decals = *o.findChild("Decal");
  for (size_t i = 0; i < decals.children().size(); ++i)
    paint(*decals.child(i).getComponent<Visual>(), busDecalMaterial(index));
  // What the garage dressed the bus in: its decal and body texture.
  o.addComponent<BusCustomizationHandler>().Decal = decals;
  auto& textures = o.addComponent<ItemTextureHandler>();
  // Bus 2 gets the name "2BusTexture".
  textures.itemName = std::to_string(index) + "BusTexture";
  for (const GarageItemContent& t : content.garageItems.buses[index].textures)
    textures.itemTextures.push_back(busTexture(e, t.name));
  // The same lookup as in paint, so this too finds nothing until the paint material has been made.
  textures.mat = resources.material(busBodyMaterial(index));
  o.setTag("Player");
  // Buses stand in a row along x: with a spacing of 10, bus 0 is at the garage position and bus 2
  // is 20 further on.
  o.transform().setPosition(g.garagePosition +
                            Vec3{g.garageSpacing * static_cast<float>(index), 0, 0});
  auto& controller = o.addComponent<BusController>();
  addCarUpgrade(o, bus, index, true);

  auto& door = child(e, o, "Door", bus.door.position);
  paint(busModelPart(door, bus, "Door", bus.bodyColor), busBodyMaterial(index));
  door.addComponent<engine::AudioSource>().setClip(clip(e, content.audio.bus.at("door")));
  controller.door = door;
  controller.doorX = bus.door.openX;
  controller.doorZ = bus.door.openZ;

  auto& seats = child(e, o, "Seats", {0, 0, 0});
  controller.touristsSeats = seats;
  // Seat objects and touristsSeatPositions follow the order of these positions, so an index means
  // the same seat in both.
  const auto places = bus.seats.positions();
  for (size_t i = 0; i < places.size(); ++i)
    controller.touristsSeatPositions.push_back(
        child(e, seats, "Seat" + std::to_string(i), places[i]));
  controller.busCapacity = bus.seats.count;
  countingTrigger(e, o, "BoardingTrigger", bus.boardingTrigger, false, g.fare);
  countingTrigger(e, o, "AlightingTrigger", bus.alightingTrigger, true, g.fare);

  // Placed at the bottom of the body and half its length behind the origin: a body centred at
  // height 1.8, 3 high and 10 long, puts the hitch at (0, 0.3, -5).
  auto& hitch =
      child(e, o, "Hitch", {0, bus.body.position.y - bus.body.size.y / 2, -bus.body.size.z / 2});
  hitch.addComponent<engine::CouplingPoint>(engine::CouplingPoint::Role::Towing);
  o.addComponent<PlayerVehicleController>().attachPoint = hitch;

  controller.collisionsVoiceOvers = voiceOvers(e, content.audio.collisions);
  controller.pickupVoiceOvers = voiceOvers(e, content.audio.pickups);
  controller.fineVoiceOvers = voiceOvers(e, content.audio.fines);
  auto& lowFuel = child(e, o, "LowFuelSound", {0, 0, 0});
  auto& beep = lowFuel.addComponent<engine::AudioSource>();
  beep.setClip(clip(e, content.audio.bus.at("lowFuel")));
  beep.setLoop(true);
  // Together with the loop setting this makes the object's active state the switch: turning it on
  // starts the repeating beep. It is left off here, and the controller gets the source.
  beep.setPlayOnEnable(true);
  lowFuel.setActive(false);
  controller.lowFuel = beep;

  auto& fx = child(e, o, "Effects", {0, bus.body.position.y, 0});
  controller.explosionParticle = buildExplosion(e, content, fx);
  auto& flame = effect(e, fx, "EngineFire", g.explosionDuration, engine::Color{1, 0.3f, 0, 1});
  // Relative to the effects holder at the body's centre height, this is one unit in from the
  // front: 4 for a body 10 long.
  flame.transform().setLocalPosition({0, 0, bus.body.size.z / 2 - 1});
  // Unlike the explosion, the fire repeats. It starts when its object is switched on, so it is
  // left inactive until the controller needs it.
  flame.getComponent<engine::ParticleEffect>()->loop = true;
  flame.getComponent<engine::ParticleEffect>()->playOnEnable = true;
  flame.setActive(false);
  controller.flameParticle = flame;
  return o;
}

}  // namespace game
