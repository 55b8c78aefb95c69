/*
 * Assembles the gameplay scene in one pass over the content, with the gameplay controller and the
 * bus manager as the meeting point between the steps. The order in build() carries data: the HUD
 * wiring fills the pedals and gauges that the bus loop reads, the bus loop fills the list that the
 * camera step walks, and the sound step makes the alarm that the level HUD takes. Buses, the bus
 * and door cameras, route sets and the guidance arrow are left inactive, so other code has to
 * switch them on.
 */
#include "game/scenes/GameplayScene.h"

#include <algorithm>
#include <memory>
#include <tuple>
#include <utility>

#include "engine/anim/ParticleEffect.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Atmosphere.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/LineRenderer.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapRoute.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Resources.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/Dashboard.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusController.h"
#include "game/bus/BusManager.h"
#include "game/level/ArrowPathManager.h"
#include "game/level/GameplayController.h"
#include "game/presentation/SoundInterval.h"
#include "game/scenes/BusBuilder.h"
#include "game/scenes/BusCameraRig.h"
#include "game/scenes/Figures.h"
#include "game/scenes/GameplayWiring.h"
#include "game/scenes/HelpOffersWiring.h"
#include "game/scenes/HudMotion.h"
#include "game/scenes/HudPaths.h"
#include "game/scenes/LevelBuilder.h"
#include "game/scenes/RefuelPrompt.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/SoundSetup.h"
#include "game/scenes/SteeringButtons.h"
#include "game/state/GameConstants.h"
#include "game/state/StoredLevel.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// Lives for a single build() call and holds only references, so the engine and the content must
// outlast that call. Anything that has to survive it is stored in the scene's objects and
// components.
class GameplayAssembler {
 public:
  GameplayAssembler(engine::Engine& e, const GameContent& c) : e_(e), c_(c), g_(c.gameplay) {}

  void build() {
    buildSoundManager(e_, c_.audio);
    const HudTree hud = buildHud(e_, c_.hud);
    auto& controllerObject = e_.createObject("GameplayController");
    auto& gc = controllerObject.addComponent<GameplayController>();
    auto& bm = e_.createObject("BusManager").addComponent<BusManager>();
    // Has to run before the bus loop, which takes the pedals from gc and the speed and fuel gauges
    // from bm. Both are filled in here.
    wireHud(hud, c_, gc, bm);
    placeHelpOffers(hud, c_, gc);

    // gc.buses is filled in content order, so index i means the same bus in c_.buses and in
    // gc.buses.
    for (size_t i = 0; i < c_.buses.size(); ++i) {
      auto& bus = buildPlayerBus(e_, c_, i);
      auto& controller = *bus.getComponent<BusController>();
      controller.fuelIcon = hud.component<engine::Image>(hud::kFuelIcon);
      controller.lowfuelIcon = hud.component<engine::Image>(hud::kLowFuelIcon);
      controller.canvas = hud.at(hud::kDrivingHud);
      controller.damagePopUp = hud.at(hud::kLowHealth);
      // The HUD's pedals drive every bus (the one chosen is the one shown).
      bus.getComponent<engine::VehicleController>()->setPedals(gc.Gas.get(), gc.Break.get());
      // Every bus gets its own dashboard, but they all write to the same HUD gauges, which works
      // as long as a single bus is active.
      auto& dashboard = bus.addComponent<engine::Dashboard>();
      dashboard.speedText = bm.speedText;
      dashboard.speedFill = bm.speedFiller;
      dashboard.fuelFill = bm.fuelTankFiller;
      dashboard.fullScaleKmh = g_.speedometerFullScale;
      // Switched off only once its fields are set. The list still holds the bus, so it can be
      // activated later by index.
      bus.setActive(false);
      gc.buses.push_back(bus);
    }
    controllerObject.addComponent<RefuelPrompt>();
    auto& steering = controllerObject.addComponent<SteeringButtons>();
    steering.left = hud.component<engine::Pedal>(hud::kSteerLeft);
    steering.right = hud.component<engine::Pedal>(hud::kSteerRight);
    // Comes after the bus loop, because it hands the door camera to each bus already in gc.buses.
    // A bus added later would be left without one.
    cameras(gc, bm);
    placeHudMotion(hud, c_, gc);
    sounds(gc, bm);
    routes(gc);
    gc.tourists = figureTemplates(g_, g_.tourists);
    gc.prisnors = figureTemplates(g_, g_.prisoners);
    gc.kids = figureTemplates(g_, g_.kids);
    gc.passengerCoin = coinTemplate(g_);
    chosenLevelSetup(gc, bm);
    // The values are matched by position, so their order must follow LevelHud's own.
    // gc.lowFuelAlarm is set by sounds(), which therefore has to run earlier.
    const LevelHud levelHud{hud.component<engine::Text>(hud::kTimerText),
                            hud.component<engine::Text>(hud::kCoinCounterText),
                            hud.component<engine::Image>(hud::kFuelFiller),
                            gc.lowFuelAlarm,
                            hud.at(hud::kSpeedLimitIcon),
                            hud.at(hud::kCoinPickup),
                            hud.component<engine::Text>(hud::kCoinPickupText),
                            hud.at(hud::kCheckpointPopup)};
    gc.modes = buildModes(e_, c_, levelHud);
  }

 private:
  SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
    return e_.createObject(name, parent);
  }

  // Makes `count` child objects named by index and returns their effects in that order: "Hit" with
  // a count of 3 gives Hit0, Hit1 and Hit2. A count of zero or less gives an empty list. The one
  // duration sets both the length of the effect and the life of its particles.
  std::vector<engine::Handle<engine::ParticleEffect>> effects(SceneObject& parent,
                                                              const std::string& name, int count,
                                                              double duration) {
    std::vector<engine::Handle<engine::ParticleEffect>> out;
    for (int i = 0; i < count; ++i) {
      auto& o = object(name + std::to_string(i), &parent);
      auto& fx = o.addComponent<engine::ParticleEffect>();
      fx.duration = duration;
      fx.particleLifetime = duration;
      out.push_back(fx);
    }
    return out;
  }

  void cameras(GameplayController& gc, BusManager& bm) {
    auto& rig = object("BusCamera");
    auto& aim = rig.addComponent<BusCameraRig>();
    aim.clearance = g_.cameraClearance;
    aim.passThroughTags = g_.cameraPassThroughTags;
    rig.addComponent<engine::Camera>();
    rig.addComponent<engine::ChaseCamera>();
    // Each weather entry becomes a child of the bus camera rig, so its offset is measured from the
    // camera and the effects travel with it. Under it sit two children in a fixed order, Wind and
    // then Rain. gc.weather keeps the order of the content.
    for (const auto& w : g_.weather) {
      auto& weather = object(w.name, &rig);
      weather.transform().setLocalPosition(w.offset);
      // The first tuple fixes the element type and the second brace is converted to it, so the
      // rain values must convert to the types of the wind values. The looks are passed as pointers
      // into w, which outlives the inner loop.
      for (auto [name, duration, look] : {std::tuple{"Wind", w.windDuration, &w.windLook},
                                          {"Rain", w.rainDuration, &w.rainLook}}) {
        auto& effect = object(name, &weather);
        auto& fx = effect.addComponent<engine::ParticleEffect>();
        // Looping and set to play on enable, so activating the object is enough to start the
        // weather and deactivating it is enough to end it. The atmosphere sits on the same object
        // and is switched along with it.
        fx.loop = true;
        fx.duration = duration;
        fx.playOnEnable = true;
        auto& air = effect.addComponent<engine::Atmosphere>();
        air.fogDensity = look->fogDensity;
        air.light = look->light;
        air.rain = look->rain;
        effect.setActive(false);
      }
      gc.weather.push_back(weather);
    }
    // Hides the camera and, as its children, all the weather objects. A Wind or Rain object
    // switched on while the rig is off stays without effect until the rig is on.
    rig.setActive(false);
    gc.busCamera = rig;

    auto& door = object("DoorCamera");
    auto& mount = door.addComponent<StopCamera>();
    mount.localPosition = g_.doorCameraPosition;
    mount.localLookAt = g_.doorCameraLookAt;
    mount.clearance = g_.cameraClearance;
    mount.passThroughTags = g_.cameraPassThroughTags;
    auto& lens = door.addComponent<engine::Camera>();
    lens.setFieldOfView(g_.doorCameraFieldOfView);
    lens.depth = 1;  // over the chase camera while shown
    door.setActive(false);
    bm.animCam = door;
    // One door camera serves all the buses: the manager and each bus controller hold the same
    // object, so switching it through one of them is seen by the others.
    for (const auto& bus : gc.buses)
      bus->getComponent<BusController>()->animCam = door;

    // Created after the bus's cameras, so it takes the view they have just settled.
    auto& held = object("SceneCamera");
    held.addComponent<engine::Camera>().depth = SceneCamera::kDepth;
    auto& hold = held.addComponent<SceneCamera>();
    hold.clearance = g_.cameraClearance;
    hold.passThroughTags = g_.cameraPassThroughTags;

    auto& fx = object("BusEffects");
    fx.addComponent<BusMount>();
    bm.hitEffects = effects(fx, "Hit", g_.hitEffects, g_.hitEffectDuration);
    bm.pickUPEffects = effects(fx, "Pickup", g_.pickupEffects, g_.pickupEffectDuration);
  }

  // Returns the new source by reference so that a caller can go on setting it up, as the ambient
  // loop does with the volume.
  engine::AudioSource& source(SceneObject& parent, const std::string& name,
                              const std::string& clipName, bool loop) {
    auto& s = object(name, &parent).addComponent<engine::AudioSource>();
    s.setClip(clip(e_, clipName));
    s.setLoop(loop);
    return s;
  }

  void sounds(GameplayController& gc, BusManager& bm) {
    const AudioContent& a = c_.audio;
    auto& bus = object("BusSounds");
    // Braking has two sources, a one-shot and a loop, kept apart so that each can be started and
    // stopped without touching the other.
    bm.brakesSound = source(bus, "Brakes", a.bus.at("brakes"), false);
    bm.brakesSoundLoop = source(bus, "BrakesLoop", a.bus.at("brakesLoop"), true);
    bm.reverseSound = source(bus, "Reverse", a.bus.at("reverse"), true);
    gc.lowFuelAlarm = source(bus, "LowFuelAlarm", a.bus.at("lowFuelAlarm"), true);
    auto& ambient = object("AllSounds");
    for (size_t i = 0; i < a.ambient.size(); ++i) {
      auto& s = source(ambient, "Ambient" + std::to_string(i), a.ambient[i].clip, false);
      s.setVolume(a.ambient[i].volume);
      s.object().addComponent<SoundInterval>();
    }
    gc.allSounds = ambient;
    auto& voices = object("Voiceovers");
    gc.onBusVoiceovers = buildClipHolder(e_, voices, "OnBus", a.onBus);
    gc.offBusVoiceovers = buildClipHolder(e_, voices, "OffBus", a.offBus);
    gc.fuelBusVoiceovers = buildClipHolder(e_, voices, "FuelBus", a.fuelBus);
    gc.randomVoiceovers = buildClipHolder(e_, voices, "Random", a.random);
    gc.randomVoiceoverDelay = g_.randomVoiceoverDelay;
    gc.confettiSound = clip(e_, a.confetti);
  }

  void routes(GameplayController& gc) {
    auto& sets = object("MapRoutes");
    // The order matters: City lands at index 0 of gc.modeMapRoutes and Hillway at index 1, and
    // back() below picks Hillway. A name added at the end would change which route gc.map points
    // to.
    for (const char* name : {"City", "Hillway"}) {
      auto& set = object(name, &sets);
      auto& route = set.addComponent<engine::MinimapRoute>();
      route.color = g_.routeColor;
      route.width = g_.routeWidth;
      set.setActive(false);
      gc.modeMapRoutes.push_back(set);
    }
    // The parking arena keeps this one: it adds no environment to route on.
    gc.map = gc.modeMapRoutes.back()->getComponent<engine::MinimapRoute>();

    auto& resources = e_.service<engine::Resources>();
    const GuidanceContent& r = c_.guidance;
    // Looked up first and added only when absent, so building the scene a second time reuses the
    // material instead of registering it again. The texture below follows the same pattern, with a
    // 64 by 64 one made when none is registered.
    gc.arrowMat = resources.material(g_.arrowMaterial);
    if (!gc.arrowMat) gc.arrowMat = resources.addMaterial(g_.arrowMaterial);
    gc.arrowMat->setShownOffset(r.shownOffset);
    std::shared_ptr<engine::Texture> arrows = resources.texture(r.texture);
    if (!arrows)
      arrows = resources.addTexture(std::make_shared<engine::Texture>(r.texture, 64, 64));
    gc.arrowMat->setMainTexture(arrows);
    gc.arrowColors = g_.arrowColors;
    gc.PathHeightOffset = g_.pathHeightOffset;
    // The route line is the guidance arrow's own: hiding the line (HideAll) hides the arrow, and
    // the next leg's set-up shows both again.
    auto& arrow = object("GuidanceArrow");
    auto& line = arrow.addComponent<engine::LineRenderer>();
    line.width = r.lineWidth;
    line.cornerRadius = r.cornerRadius;
    line.textureLength = r.textureLength;
    // The line refers to the material by name, while gc.arrowMat holds the material itself. Both
    // come from g_.arrowMaterial and must stay the same, or changes made through gc would not show
    // on the line.
    line.material = g_.arrowMaterial;
    auto& path = arrow.addComponent<ArrowPathManager>();
    path.Path = line;
    path.PathHeightOffset = g_.pathHeightOffset;
    path.offsetSpeed = r.offsetSpeed;
    arrow.setActive(false);
    gc.Path = arrow;
    gc.arrow = arrow;
  }

  // The mode and level about to be played, read from the keys the controller reads when it
  // wakes; a stored level the mode lacks falls back (checkStoredLevel), and a free-roaming mode's
  // stored level, which numbers nothing, stands for its one level.
  std::pair<int, const LevelContent*> chosenLevel() const {
    // A missing key reads as mode 0, and the clamp keeps a stale value in range: with five modes,
    // a stored 7 becomes 4 and a stored -1 becomes 0. The table needs at least one mode, since
    // clamp's upper bound must not be below its lower one, and c_.modes needs an entry for each.
    engine::SettingsStore& store = engine::settings();
    const int mode =
        std::clamp(store.getInt(GameConstants::currentMode, 0), 0, c_.modeTable.count() - 1);
    const auto& levels = c_.modes[static_cast<size_t>(mode)].levels;
    const int index = checkStoredLevel(e_, mode);
    // Tests the sign before the cast, because a negative index would turn into a huge size_t. With
    // three levels, 0 to 2 pick a level and 3 or -1 give the first one, so the list must not be
    // empty.
    const bool known = index >= 0 && static_cast<size_t>(index) < levels.size();
    return {mode, known ? &levels[static_cast<size_t>(index)] : &levels.front()};
  }

  // What the scene shows at the start depends on the level chosen: its weather cycle, and the
  // engine-start button where no leg set-up will show it (modes whose start button does not wait).
  void chosenLevelSetup(GameplayController& gc, BusManager& bm) {
    // `level` points into the content, so only the two delays are copied out of it. The start
    // button was found by wireHud, which is why this step must come after it.
    const auto [mode, level] = chosenLevel();
    gc.weatherDelay = level->weather.delay;
    gc.weatherStayDelay = level->weather.stay;
    if (!c_.modeTable[mode].startButtonWaits && bm.startButton) bm.startButton->setActive(true);
  }

  engine::Engine& e_;
  const GameContent& c_;
  const GameplayContent& g_;
};

}  // namespace

void buildGameplayScene(engine::Engine& engine, const GameContent& content) {
  GameplayAssembler(engine, content).build();
}

}  // namespace game
