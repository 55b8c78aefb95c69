/*
 * Builds the objects a level puts on its road, from check posts and traffic to fences and
 * furniture, below a single "Road" object. The level content says where things stand and gives
 * their own values, such as a width or a speed, while the catalogue holds the sizes, colours and
 * models shared by a kind. One assembler takes the lists in turn and gives each entry its
 * colliders, visuals and behaviour components. Spots are resolved through the environment into a
 * world position and a yaw.
 */
#include "game/scenes/RoadBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/PathCart.h"
#include "engine/nav/WaypointMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "game/bus/DriverStateCheckController.h"
#include "game/bus/KillNpc.h"
#include "game/bus/SpeedCamera.h"
#include "game/bus/TrafficAI.h"
#include "game/bus/TrafficVehicle.h"
#include "game/bus/WheelSpinner.h"
#include "game/bus/fenceDrop.h"
#include "game/level/LevelFailScript.h"
#include "game/passengers/NpcActivation.h"
#include "game/scenes/ModelFit.h"
#include "game/scenes/SoundSetup.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using engine::Visual;

namespace {

// Paint on the road sits just above the lane markings.
constexpr float kPaintLift = 0.03f;

// Keeps references only, so the engine, catalogue, environment and root must outlive it. It is
// made as a temporary for one build() call.
class RoadAssembler {
 public:
  RoadAssembler(engine::Engine& e, const RoadCatalogue& c, const EnvironmentContent& env,
                SceneObject& root)
      : e_(e), c_(c), env_(env), root_(root) {}

  // Names count from 1 within each list. Furniture is numbered by its place in the whole list, not
  // per kind, so the third entry ends in 3 even if it is the first of its kind.
  void build(const LevelRoadContent& r) {
    for (size_t i = 0; i < r.checkPosts.size(); ++i)
      checkPost(r.checkPosts[i], "CheckPost" + number(i));
    for (size_t i = 0; i < r.speedCameras.size(); ++i)
      speedCamera(r.speedCameras[i], "SpeedCamera" + number(i));
    for (size_t i = 0; i < r.crashVolumes.size(); ++i)
      crashVolume(r.crashVolumes[i], "CrashVolume" + number(i));
    for (size_t i = 0; i < r.pedestrians.size(); ++i)
      pedestrian(r.pedestrians[i], "Pedestrian" + number(i));
    for (size_t i = 0; i < r.traffic.size(); ++i)
      trafficCar(r.traffic[i], "Traffic" + number(i));
    for (size_t i = 0; i < r.fences.size(); ++i)
      fence(r.fences[i], "Fence" + number(i));
    for (size_t i = 0; i < r.furniture.size(); ++i)
      furniture(r.furniture[i], r.furniture[i].kind + number(i));
  }

 private:
  static std::string number(size_t i) { return std::to_string(i + 1); }

  // An object standing on the spot, `lift` metres above it.
  SceneObject& placed(SceneObject& parent, const std::string& name, const SpotContent& spot,
                      float lift) {
    const Placement p = place(env_, spot);
    auto& o = e_.createObject(name, &parent);
    // The position is set in world space, so the parent's own place does not matter. Callers whose
    // box is centred on the object pass half its height as the lift, which puts the box's
    // underside on the ground.
    o.transform().setPosition(p.position + Vec3{0, lift, 0});
    o.transform().setEulerAngles({0, p.yaw, 0});
    return o;
  }

  // A waypoint holder: one child per spot, in order.
  SceneObject& path(SceneObject& parent, const char* name, const std::vector<SpotContent>& spots) {
    auto& holder = e_.createObject(name, &parent);
    // The child order is the order of travel, and the waypoint names count from 0 to match the
    // child index.
    for (size_t k = 0; k < spots.size(); ++k)
      placed(holder, "Waypoint" + std::to_string(k), spots[k], 0);
    return holder;
  }

  void checkPost(const CheckPostContent& p, const std::string& name) {
    const CheckPostLook& look = c_.checkPost;
    auto& post = placed(root_, name, p.at, look.height / 2);
    const Vec3 span{p.width, look.height, look.depth};
    // A trigger notices the bus without stopping it, across the whole width of the post.
    post.addComponent<engine::BoxCollider>(span).setTrigger(true);
    const engine::Color color = p.isTraffic ? look.signColor : look.beltColor;
    auto& line = post.addComponent<Visual>(Visual::Shape::RoadStrip,
                                           Vec3{p.width, 0, look.lineDepth}, color);
    // The post's origin is half its height above the road, so the line has to come back down: at
    // height 3 the offset is -1.47, which is 3 cm above the ground.
    line.offset = {0, kPaintLift - look.height / 2, 0};
    line.castsShadow = false;
    // Children 0 and 1: the markers shown while the post is armed, one at each road side.
    for (float side : {-0.5f, 0.5f}) {
      auto& marker = e_.createObject(side < 0 ? "MarkerLeft" : "MarkerRight", &post);
      // The markers stand on the road at its edges: with width 8, height 3 and a marker 1 high,
      // they sit at x -4 and 4 and y -1, so their centres are 0.5 above the ground.
      marker.transform().setLocalPosition(
          {side * p.width, (look.markerSize.y - look.height) / 2, 0});
      marker.addComponent<Visual>(Visual::Shape::Cylinder, look.markerSize, color);
    }
    // A traffic sign closes the road: planned routes keep off it.
    if (p.isTraffic) post.addComponent<engine::NavObstacle>(span);
    auto& check = post.addComponent<DriverStateCheckController>();
    check.isTraffic = p.isTraffic;
    check.delay = look.delay;
  }

  void speedCamera(const SpeedCameraContent& p, const std::string& name) {
    const SpeedCameraLook& look = c_.speedCamera;
    auto& camera = placed(root_, name, p.at, look.height / 2);
    camera.addComponent<engine::BoxCollider>(Vec3{p.width, look.height, look.depth})
        .setTrigger(true);
    camera.addComponent<SpeedCamera>().limitKmh = p.limitKmh;
    // The camera itself, on its pole at the right-hand road side.
    auto& box = e_.createObject("Camera", &camera);
    // Height is measured from the middle of the trigger, so half of it reaches the top of the
    // pole. The box stands one box width outside the edge: at width 8 and a box 0.4 wide, x is
    // 4.4.
    box.transform().setLocalPosition({p.width / 2 + look.box.x, look.height / 2, 0});
    box.addComponent<Visual>(Visual::Shape::Box, look.box, look.color);
    auto& pole = e_.createObject("Pole", &camera);
    pole.transform().setLocalPosition({p.width / 2 + look.box.x, 0, 0});
    pole.addComponent<Visual>(Visual::Shape::Cylinder, Vec3{0.15f, look.height, 0.15f}, look.color);
  }

  void crashVolume(const CrashVolumeContent& c, const std::string& name) {
    auto& volume = placed(root_, name, c.at, c.size.y / 2);
    volume.addComponent<engine::BoxCollider>(c.size).setTrigger(true);
    volume.addComponent<LevelFailScript>();
  }

  // The group holds the path, the cart and the activation. The cart travels along the path and
  // carries the walker, so the walker needs no movement of its own.
  void pedestrian(const PedestrianContent& p, const std::string& name) {
    const PedestrianLook& look = c_.pedestrian;
    auto& group = e_.createObject(name, &root_);
    auto& cart = e_.createObject("Walkway", &group);
    auto& walking = cart.addComponent<engine::PathCart>();
    walking.setPath(&path(group, "Path", p.path));
    walking.speed = p.speed;
    walking.loop = p.loop;
    auto& walker = e_.createObject("Pedestrian", &cart);
    walker.addComponent<engine::AnimationController>();
    // The walker's origin is at its feet, so the body, the zone and the capsule are each raised by
    // half their height. The body box is solid, while the zone only reports contact.
    walker.addComponent<engine::BoxCollider>(look.body).setCenter({0, look.body.y / 2, 0});
    auto& zone = walker.addComponent<engine::BoxCollider>(look.zone);
    zone.setTrigger(true);
    zone.setCenter({0, look.zone.y / 2, 0});
    walker.addComponent<KillNpc>().myAudio = clip(e_, look.scream);
    walker.addComponent<Visual>(Visual::Shape::Capsule, look.body, look.color).offset = {
        0, look.body.y / 2, 0};
    // The walker is switched on only near the bus; its cart walks on meanwhile.
    auto& nearBus = group.addComponent<NpcActivation>();
    nearBus.Npcs = cart;
    // Range is given the square of the reach, not the reach itself: 30 m becomes 900.
    nearBus.Range = look.activationReach * look.activationReach;
    nearBus.updateInterval = look.activationInterval;
  }

  void trafficCar(const TrafficCarContent& t, const std::string& name) {
    const TrafficCarLook& look = c_.trafficCar;
    auto& group = e_.createObject(name, &root_);
    auto& route = path(group, "Route", t.route);
    auto& car = e_.createObject("Car", &group);
    // The car starts on the first waypoint, so a route needs at least one spot.
    car.transform().setPosition(route.child(0).transform().position());
    car.addComponent<engine::RigidBody>(look.mass, true);
    // The car's origin is on the ground and its body rests at wheel radius height: radius 0.4 and
    // a body 1.2 high put the body's centre at 1.0.
    const float bodyY = look.wheelRadius + look.body.y / 2;
    car.addComponent<engine::BoxCollider>(look.body).setCenter({0, bodyY, 0});
    car.addComponent<engine::AudioSource>().setClip(clip(e_, look.crash));
    auto& mover = car.addComponent<engine::WaypointMover>();
    mover.setPath(&route);
    mover.speed = t.speed;
    mover.loop = t.loop;
    // The fit has already set an offset that centres the node, so the body height is added to it;
    // assigning it would lose the centring.
    addFittedModelNode(car, look.model, "Body", look.body,
                       t.restarts ? look.restartingColor : look.scriptedColor)
        .offset.y += bodyY;
    // Stays null for a restarting car, which tells the wheel loop below to add no spinners.
    TrafficVehicle* traffic = nullptr;
    if (t.restarts) {
      car.addComponent<TrafficAI>();
    } else {
      auto& zone = e_.createObject("Zone", &car);
      // The zone begins where the body ends: a body 4 long and a zone 6 long put its centre at 5,
      // so it covers 2 to 8 m ahead of the car's origin.
      zone.transform().setLocalPosition({0, look.zone.y / 2, (look.body.z + look.zone.z) / 2});
      zone.addComponent<engine::BoxCollider>(look.zone).setTrigger(true);
      traffic = &car.addComponent<TrafficVehicle>();
    }
    // The model's wheel, scaled whole to the wheel's size, at each corner; a scripted car turns
    // them as it drives.
    const Vec3 extent = modelNodeExtent(look.model, "Wheel");
    // One factor for all axes keeps the wheel's proportions: an extent of 0.2, 0.5, 0.5 and a
    // radius of 0.4 give a factor of 1.6 and a wheel of 0.32, 0.8, 0.8.
    const Vec3 wheelSize = extent * (look.wheelRadius * 2 / std::max(extent.y, 1e-3f));
    const float x = look.body.x / 2;
    // The axles sit one and a half wheel radii in from the body's ends: length 4 and radius 0.4
    // give 1.4.
    const float z = look.body.z / 2 - look.wheelRadius * 1.5f;
    const Vec3 corners[] = {{-x, 0, z}, {x, 0, z}, {-x, 0, -z}, {x, 0, -z}};
    for (size_t k = 0; k < 4; ++k) {
      auto& wheel = e_.createObject("Wheel" + std::to_string(k), &car);
      wheel.transform().setLocalPosition(corners[k] + Vec3{0, look.wheelRadius, 0});
      addFittedModelNode(wheel, look.model, "Wheel", wheelSize, {1, 1, 1, 1});
      if (traffic == nullptr) continue;
      auto& spin = wheel.addComponent<WheelSpinner>();
      spin.degreesPerSecond = look.wheelDegreesPerSecond;
      traffic->wheels.push_back(spin);
    }
  }

  void fence(const FenceContent& f, const std::string& name) {
    const FenceLook& look = c_.fence;
    auto& group = e_.createObject(name, &root_);
    const Vec3 from = place(env_, f.from).position;
    const Vec3 run = place(env_, f.to).position - from;
    const float length = glm::length(run);
    // Rounding up keeps a segment from being longer than the catalogue's length. The run is then
    // shared out evenly, so 10 m at 3 m per segment becomes 4 segments of 2.5 m with no gap at the
    // end.
    const int count = static_cast<int>(std::ceil(length / look.segmentLength));
    // Yaw is measured from the z axis, along which a segment's length lies: a run along positive x
    // gives 90 degrees.
    const float yaw = glm::degrees(std::atan2(run.x, run.z));
    const Vec3 size{look.thickness, look.height, length / static_cast<float>(count)};
    for (int k = 0; k < count; ++k) {
      auto& segment = e_.createObject("Segment" + std::to_string(k + 1), &group);
      // Segments are placed by their middles, hence the half: the first of 4 is at 0.125 of the
      // run, 1.25 m along a 10 m fence.
      const float along = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
      segment.transform().setPosition(from + run * along + Vec3{0, look.height / 2, 0});
      segment.transform().setEulerAngles({0, yaw, 0});
      // Each segment has its own body, collider, obstacle and fenceDrop, so one can move without
      // taking its neighbours along.
      segment.addComponent<engine::RigidBody>(look.mass, true);
      segment.addComponent<engine::BoxCollider>(size);
      segment.addComponent<engine::NavObstacle>(size);
      segment.addComponent<Visual>(Visual::Shape::Box, size, look.color);
      segment.addComponent<fenceDrop>();
    }
  }

  void furniture(const FurnitureContent& f, const std::string& name) {
    // The level may only name kinds that the catalogue has, as the result is used directly.
    const FurnitureKind& kind = *c_.kind(f.kind);
    auto& o = placed(root_, name, f.at, kind.size.y / 2);
    o.setLayer(kind.layer);
    o.addComponent<engine::BoxCollider>(kind.size);
    // Every piece is solid, but only kinds marked this way are also kept out of planned routes.
    if (kind.avoid) o.addComponent<engine::NavObstacle>(kind.size);
    // A kind without a model is drawn as a plain shape. Either way the drawing fills the same box
    // as the collider.
    if (kind.model.empty())
      o.addComponent<Visual>(kind.shape, kind.size, kind.color);
    else
      addFittedModel(o, kind.model, kind.size, kind.color);
  }

  engine::Engine& e_;
  const RoadCatalogue& c_;
  const EnvironmentContent& env_;
  SceneObject& root_;
};

// A new list in the level content must be added here as well as in build(), or a level that has
// only that list would get nothing.
bool empty(const LevelRoadContent& r) {
  return r.checkPosts.empty() && r.speedCameras.empty() && r.crashVolumes.empty() &&
         r.pedestrians.empty() && r.traffic.empty() && r.fences.empty() && r.furniture.empty();
}

}  // namespace

void buildRoadFurniture(engine::Engine& engine, const RoadCatalogue& catalogue,
                        const LevelRoadContent& road, const EnvironmentContent& env,
                        SceneObject& level) {
  // A level with nothing on its road gets no "Road" object at all.
  if (empty(road)) return;
  RoadAssembler(engine, catalogue, env, engine.createObject("Road", &level)).build(road);
}

}  // namespace game
