/*
 * Turns a level's roadside content into scene objects: fuel cans, coin bundles, coins, checkpoints
 * and cut-scene triggers. A short-lived assembler walks the content lists in turn; for each entry,
 * volume() sets a trigger box on the road surface, then visuals, effects or a camera are hung
 * below it and the gameplay component is attached. Sizes and colours come from the shared
 * catalogue, places from the environment and popup handles from the level's HUD. The level
 * controller receives its coin flag and opening cut-scene even when there is no roadside content.
 */
#include "game/scenes/RoadsideBuilder.h"

#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/physics/Colliders.h"
#include "game/level/AddCoin.h"
#include "game/level/Checkpoint.h"
#include "game/level/CutSceneHandler.h"
#include "game/level/LevelController.h"
#include "game/level/PickUpController.h"
#include "game/scenes/CutSceneCamera.h"
#include "game/scenes/content/EnvironmentContent.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Over the chase and door cameras, as the lost race's shot.
constexpr int kCutSceneCameraDepth = 2;

class RoadsideAssembler {
 public:
  RoadsideAssembler(engine::Engine& e, const GameContent& c, const EnvironmentContent& env,
                    const LevelHud& hud)
      : e_(e), look_(c.roadside), env_(env), hud_(hud) {}

  void build(SceneObject& level, LevelController& lc, const LevelContent& l) {
    lc.coinCollection = l.coinCollection;
    if (l.startingCutscene) {
      auto& cut = e_.createObject("StartingCutscene", &level);
      camera(cut, l.startingCutscene->camera, l.startingCutscene->duration);
      // Built switched off; the controller gets the object together with the same duration that
      // the camera flight was given.
      cut.setActive(false);
      lc.startingCutscene = cut;
      lc.startingCutsceneDuration = l.startingCutscene->duration;
    }
    const LevelRoadsideContent& r = l.roadside;
    // Leaves no empty "Roadside" object behind; the controller's fields above are already set by
    // then.
    if (r.empty()) return;
    auto& root = e_.createObject("Roadside", &level);
    for (size_t k = 0; k < r.fuelCans.size(); ++k) {
      auto& can = pickup(root, "FuelCan" + std::to_string(k + 1), r.fuelCans[k].at, look_.fuelCan);
      can.pickupType = PickUpController::kFuel;
      can.fuelAmount = r.fuelCans[k].fuel;
      can.fuelParticle = sparkle(can.object(), look_.fuelCan);
    }
    for (size_t k = 0; k < r.coinBundles.size(); ++k) {
      auto& bundle =
          pickup(root, "CoinBundle" + std::to_string(k + 1), r.coinBundles[k].at, look_.coinBundle);
      bundle.pickupType = PickUpController::kCoins;
      bundle.coinAmount = r.coinBundles[k].coins;
      // Bundles share the HUD's one coin effect and text, where each fuel can owns an effect
      // object of its own.
      bundle.coinParticle = hud_.coinPickup;
      bundle.coinText = hud_.coinPickupText;
    }
    for (size_t k = 0; k < r.coins.size(); ++k) {
      auto& coin = volume(root, "Coin" + std::to_string(k + 1), r.coins[k], look_.coin.trigger);
      body(coin, look_.coin);
      coin.addComponent<AddCoin>();
    }
    for (size_t k = 0; k < r.checkpoints.size(); ++k)
      checkpoint(root, "Checkpoint" + std::to_string(k + 1), r.checkpoints[k]);
    for (size_t k = 0; k < r.cutScenes.size(); ++k)
      cutScene(root, "CutScene" + std::to_string(k + 1), r.cutScenes[k]);
  }

 private:
  // A trigger volume of `size` standing on the road at the spot, facing along it. Roads climb:
  // it stands on the surface under the spot, whatever height the spot gives.
  SceneObject& volume(SceneObject& parent, const std::string& name, const SpotContent& at,
                      Vec3 size) {
    const Placement p = place(env_, at);
    // Where no surface lies under the spot, the spot's own height is used.
    const float ground = surfaceHeight(env_, p.position.x, p.position.z).value_or(p.position.y);
    auto& o = e_.createObject(name, &parent);
    // The box is centred on its object, so the object is raised by half the height to rest its
    // underside on the ground: a box 2 high on ground at 5 sits at y 6 and spans 5 to 7.
    o.transform().setPosition({p.position.x, ground + size.y / 2, p.position.z});
    o.transform().setEulerAngles({0, p.yaw, 0});
    o.addComponent<engine::BoxCollider>(size).setTrigger(true);
    return o;
  }

  // The visible body: the volume's first child, floating over the road.
  void body(SceneObject& o, const PickupLook& look) {
    auto& b = e_.createObject("Body", &o);
    // Local zero is the volume's centre, so half the trigger height is taken off to measure from
    // the ground. With lift 0.5, body height 1 and trigger height 2 the offset is 0.5 + 0.5 - 1 =
    // 0: the body's centre is 1 above the ground and its underside 0.5.
    b.transform().setLocalPosition({0, look.lift + look.size.y / 2 - look.trigger.y / 2, 0});
    b.addComponent<engine::Visual>(look.shape, look.size, look.color);
  }

  PickUpController& pickup(SceneObject& parent, const std::string& name, const SpotContent& at,
                           const PickupLook& look) {
    auto& o = volume(parent, name, at, look.trigger);
    // Made before anything else is hung on the volume, which keeps the body its first child;
    // sparkle() adds its effect later.
    body(o, look);
    return o.addComponent<PickUpController>();
  }

  // The effect switched on when a pickup is taken: it plays each time it comes on.
  SceneObject& sparkle(SceneObject& o, const PickupLook& look) {
    auto& fx = e_.createObject("Effect", &o);
    auto& effect = fx.addComponent<engine::ParticleEffect>();
    effect.duration = look.effectSeconds;
    effect.particleLifetime = look.effectSeconds;
    effect.playOnEnable = true;
    // Switched off after playOnEnable is set, so the next activation starts the effect.
    fx.setActive(false);
    return fx;
  }

  void checkpoint(SceneObject& parent, const std::string& name, const SpotContent& at) {
    const CheckpointLook& look = look_.checkpoint;
    auto& o = volume(parent, name, at, look.trigger);
    for (const float side : {-1.0f, 1.0f}) {
      auto& post = e_.createObject(side < 0 ? "LeftPost" : "RightPost", &o);
      // Posts stand on the side edges of the trigger with their feet on the ground: a trigger 6
      // wide puts them at x -3 and 3.
      post.transform().setLocalPosition(
          {side * look.trigger.x / 2, look.post.y / 2 - look.trigger.y / 2, 0});
      post.addComponent<engine::Visual>(engine::Visual::Shape::Box, look.post, look.color);
    }
    auto& c = o.addComponent<Checkpoint>();
    c.checkPointPopup = hud_.checkpointPopup;
    c.delay = look.delay;
  }

  void cutScene(SceneObject& parent, const std::string& name, const CutSceneContent& cut) {
    const CutSceneLook& look = look_.cutScene;
    // Width varies per cut-scene, while height and depth come from the shared look.
    auto& o = volume(parent, name, cut.at, {cut.width, look.height, look.depth});
    auto& scene = e_.createObject("Scene", &o);  // the first child: the scene itself
    camera(scene, cut.camera, cut.duration);
    scene.setActive(false);
    o.addComponent<CutSceneHandler>().duration = cut.duration;
  }

  void camera(SceneObject& scene, const CameraPathContent& flight, float duration) {
    auto& cam = e_.createObject("Camera", &scene);
    cam.addComponent<engine::Camera>().depth = kCutSceneCameraDepth;
    cam.getComponent<engine::Camera>()->setFieldOfView(look_.cutScene.fieldOfView);
    auto& fly = cam.addComponent<CutSceneCamera>();
    // Spots become world points here; the facing that place() also returns is not used for the
    // flight.
    for (const auto& s : flight.path)
      fly.path.push_back(place(env_, s).position);
    fly.target = place(env_, flight.lookAt).position;
    fly.duration = duration;
  }

  engine::Engine& e_;
  const RoadsideCatalogue& look_;
  const EnvironmentContent& env_;
  const LevelHud& hud_;
};

}  // namespace

void buildRoadside(engine::Engine& e, const GameContent& content, SceneObject& level,
                   LevelController& lc, const LevelContent& l, const EnvironmentContent& env,
                   const LevelHud& hud) {
  RoadsideAssembler(e, content, env, hud).build(level, lc, l);
}

}  // namespace game
