/*
 * Builds a bus station for each entry of the environment's station list. An assembler combines one
 * station's place, type and price with the looks for its type, then creates a root holding the
 * bay, the yard, a camera and the building. The bay carries its own trigger, marker, map icon and
 * effects; the yard carries the door trigger. Both handlers get the same marker, and the camera is
 * aimed through the bay's transform, so the bay must be placed first.
 */
#include "game/scenes/StationBuilder.h"

#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/Colliders.h"
#include "engine/ui/Resources.h"
#include "game/bus/StationController.h"
#include "game/bus/StationDoorHandler.h"
#include "game/scenes/Figures.h"
#include "game/scenes/ModelFit.h"
#include "game/scenes/SoundSetup.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;
using engine::Visual;

namespace {

class StationAssembler {
 public:
  // s.looks must not be null. Members initialise in declaration order, so looks_ has to stay
  // declared ahead of kind_, which is chosen from it.
  StationAssembler(engine::Engine& e, const EnvironmentContent& env, const StationContent& s)
      : e_(e), env_(env), s_(s), looks_(*s.looks), kind_(looks_.kind(s.type)) {}

  void build(SceneObject& parent) {
    auto& root = e_.createObject(s_.name, &parent);
    auto& bay = placed(root, "Bay");
    auto& trigger = bay.addComponent<engine::BoxCollider>(looks_.bayTrigger);
    // The bay's origin is at the anchor's height, so the box centre is raised by half its height:
    // a trigger 4 high spans 0 to 4 instead of -2 to 2.
    trigger.setCenter({0, looks_.bayTrigger.y / 2, 0});
    trigger.setTrigger(true);
    auto& marker = e_.createObject("Marker", &bay);
    marker.transform().setLocalPosition({0, looks_.markerLift, 0});
    marker.addComponent<Visual>(Visual::Shape::Plane, looks_.markerSize, looks_.markerColor)
        .castsShadow = false;
    auto& station = bay.addComponent<StationController>();
    station.stationType = s_.type;
    station.price = s_.price;
    station.pointIndicator = marker;
    // Sound and worker depend on the kind; a kind with no sound gets no AudioSource at all.
    if (!kind_.sound.empty()) {
      auto& sound = bay.addComponent<engine::AudioSource>();
      sound.setClip(clip(e_, kind_.sound));
      sound.setLoop(true);
    }
    mapIcon(bay);
    if (kind_.worker) station.worker = worker(bay, *kind_.worker);
    station.particles = particles(bay);

    auto& yard = e_.createObject("Yard", &root);
    // Here the object itself is raised rather than the collider's centre. doorSize is a ground
    // footprint, so its y becomes the box's depth along z.
    yard.transform().setPosition(s_.doorPosition + Vec3{0, looks_.doorHeight / 2, 0});
    yard.addComponent<engine::BoxCollider>(Vec3{s_.doorSize.x, looks_.doorHeight, s_.doorSize.y})
        .setTrigger(true);
    auto& door = yard.addComponent<StationDoorHandler>();
    door.pointIndicator = marker;
    door.cam = camera(root, bay);
    building(root);
  }

 private:
  // An object on the bay's anchor, turned with it.
  SceneObject& placed(SceneObject& parent, const char* name) {
    // The station's bay must name an existing anchor.
    const AnchorContent& a = *env_.anchor(s_.bay);
    auto& o = e_.createObject(name, &parent);
    o.transform().setPosition(a.position);
    o.transform().setEulerAngles({0, a.yaw, 0});
    return o;
  }

  void mapIcon(SceneObject& bay) {
    auto& item = e_.createObject("MapIcon", &bay).addComponent<engine::MinimapItem>();
    item.sprite = kind_.mapIcon;
    item.highlightSize = looks_.mapHighlightSize;
    auto& resources = e_.service<engine::Resources>();
    // Stations of the same kind share a sprite name, so it is added just the first time.
    if (!resources.sprite(kind_.mapIcon)) resources.addSprite(kind_.mapIcon);
  }

  engine::AnimationController& worker(SceneObject& bay, const StationWorkerContent& w) {
    auto& o = e_.createObject("Worker", &bay);
    o.transform().setLocalPosition(w.position);
    dressFigure(o, w.model, w.height, w.color);
    auto& anim = o.addComponent<engine::AnimationController>();
    anim.addState("Idle");
    anim.addState("Working");
    anim.setDefaultState("Idle");
    // Setting the "work" flag switches to Working and clearing it returns to Idle, the state the
    // figure starts in.
    anim.onBool("work", true, "Working");
    anim.onBool("work", false, "Idle");
    return anim;
  }

  std::vector<engine::ObjectHandle> particles(SceneObject& bay) {
    std::vector<engine::ObjectHandle> out;
    auto& group = e_.createObject("Particles", &bay);
    for (size_t i = 0; i < kind_.particles.size(); ++i) {
      auto& o = e_.createObject("Particle" + std::to_string(i), &group);
      o.transform().setLocalPosition(kind_.particles[i]);
      auto& fx = o.addComponent<engine::ParticleEffect>();
      fx.loop = true;
      fx.duration = looks_.particleSeconds;
      fx.particleLifetime = looks_.particleSeconds;
      out.push_back(o);
    }
    return out;
  }

  SceneObject& camera(SceneObject& root, const SceneObject& bay) {
    auto& o = e_.createObject("Camera", &root);
    // The offsets are written in the bay's space, so one camera setup fits stations facing any
    // way. The camera hangs under the root, hence the conversion to world points.
    o.transform().setPosition(bay.transform().transformPoint(looks_.cameraPosition));
    o.transform().lookAt(bay.transform().transformPoint(looks_.cameraLookAt));
    auto& lens = o.addComponent<engine::Camera>();
    lens.setFieldOfView(looks_.cameraFieldOfView);
    lens.depth = 1;  // over the chase camera while the bus is in the yard
    o.setActive(false);
    return o;
  }

  // Drawn only: the bus drives under the canopy and through the wash frame.
  void building(SceneObject& root) {
    const StationBuildingContent& b = kind_.building;
    auto& o = placed(root, "Building");
    auto& look = e_.createObject("Look", &o);
    // b.position marks the middle of the building's base: a model 6 high is lifted by 3.
    look.transform().setLocalPosition(b.position + Vec3{0, b.size.y / 2, 0});
    addFittedModel(look, b.model, b.size, b.color);
  }

  engine::Engine& e_;
  const EnvironmentContent& env_;
  const StationContent& s_;
  const StationLooks& looks_;
  const StationKindContent& kind_;
};

}  // namespace

void buildStations(engine::Engine& engine, const EnvironmentContent& env, SceneObject& parent) {
  if (env.stations.empty()) return;
  auto& group = engine.createObject("Stations", &parent);
  // A fresh assembler per station, since it is bound to one entry.
  for (const auto& s : env.stations)
    StationAssembler(engine, env, s).build(group);
}

}  // namespace game
