/*
 * Builds the object tree of the playable modes from the content tables, leaving each mode object
 * and each numbered level switched off. buildModes makes a short-lived LevelAssembler whose
 * build() walks modes and levels and hands each level to level(). That method fills a
 * LevelController from the content and the shared HUD handles, then adds race, cargo, stops,
 * pickups, toll booths and roadside, in an order where later steps use objects made by earlier
 * ones. Places are named anchors of the mode's environment; the lookups here are dereferenced at
 * once, so the names must exist there.
 */
#include "game/scenes/LevelBuilder.h"

#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/map/MinimapItem.h"
#include "engine/physics/Colliders.h"
#include "game/bus/ExplosiveContactHandler.h"
#include "game/level/LevelController.h"
#include "game/level/TriggerHandler.h"
#include "game/passengers/Parking.h"
#include "game/presentation/TransformTweener.h"
#include "game/scenes/BusBuilder.h"
#include "game/scenes/CargoBuilder.h"
#include "game/scenes/EnvironmentScene.h"
#include "game/scenes/LevelStations.h"
#include "game/scenes/ModelFit.h"
#include "game/scenes/OpponentDriver.h"
#include "game/scenes/RoadBuilder.h"
#include "game/scenes/RoadsideBuilder.h"
#include "game/scenes/SoundSetup.h"
#include "game/scenes/StopBuilder.h"

namespace game {

using engine::SceneObject;
using engine::Vec3;

namespace {

// The booth's default clip: the barrier opening once the toll is paid.
constexpr const char* kBarrierClip = "BarrierOpen";

// Keeps references to the engine, content and HUD and owns none of them, so all three must outlive
// the call to build(). The race steps also share state through the LevelController: race() stores
// the cut-scene that lostRaceShot() later fills.
class LevelAssembler {
 public:
  LevelAssembler(engine::Engine& e, const GameContent& c, const LevelHud& hud)
      : e_(e), c_(c), hud_(hud) {}

  std::vector<engine::ObjectHandle> build() {
    auto& root = e_.createObject("Modes");
    std::vector<engine::ObjectHandle> modes;
    for (int m = 0; m < c_.modeTable.count(); ++m) {
      // The mode number indexes both the mode table and the content's mode list, so the list needs
      // at least as many entries as the table.
      const ModeContent& mode = c_.modes[static_cast<size_t>(m)];
      const ModeInfo& info = c_.modeTable[m];
      auto& o = e_.createObject("Mode" + std::to_string(m), &root);
      const EnvironmentContent& env = c_.environments.at(mode.environment);
      if (info.freeRoaming) {
        // A free-roaming mode uses its first level entry only, placed on the mode object itself,
        // so its level list must not be empty.
        level(o, mode.levels.front(), env, info);
      } else {
        for (size_t i = 0; i < mode.levels.size(); ++i) {
          auto& l = e_.createObject("Level" + std::to_string(i + 1), &o);
          level(l, mode.levels[i], env, info);
          l.setActive(false);
        }
      }
      // A mode that adds no environment scene has its own, built after the levels: a level's child
      // index is its number.
      if (info.environment.empty()) buildEnvironment(e_, env, c_.gameplay.groundLayer, &o);
      o.setActive(false);
      modes.push_back(o);
    }
    return modes;
  }

 private:
  // Anchors are world positions: setPosition, not setLocalPosition, keeps the parent's own
  // placement from shifting the spot. Only the yaw is applied, so the object stands upright.
  SceneObject& anchorObject(SceneObject& parent, const std::string& name, const AnchorContent& a) {
    auto& o = e_.createObject(name, &parent);
    o.transform().setPosition(a.position);
    o.transform().setEulerAngles({0, a.yaw, 0});
    return o;
  }

  void level(SceneObject& o, const LevelContent& l, const EnvironmentContent& env,
             const ModeInfo& mode) {
    // Built before the level controller so that it wakes first (see LevelStations).
    auto* stations = l.lowFuel ? &o.addComponent<LevelStations>() : nullptr;
    auto& lc = o.addComponent<LevelController>();
    lc.spawnpoint = anchorObject(o, "Spawn", *env.anchor(l.spawn));
    lc.cashEarned = l.cashEarned;
    lc.weatherAlwaysOn = l.weather.alwaysOn;
    lc.wind = l.weather.wind;
    lc.rain = l.weather.rain;
    lc.timeLimit = l.timeLimit;
    lc.totalTime = l.totalTime;
    lc.timeText = hud_.timeText;
    lc.lowFuel = l.lowFuel;
    lc.fuel = l.fuel;
    lc.fuelFiller = hud_.fuelFiller;
    lc.lowFuelAlarm = hud_.lowFuelAlarm;
    lc.brakesFail = l.brakesFail;
    lc.speedLimit = l.speedLimit;
    lc.speedLimitIcon = hud_.speedLimitIcon;
    lc.coinText = hud_.coinText;
    lc.isTrafficLight = l.trafficLights;
    lc.radioStation = l.radioStation;
    lc.isPrisnorLevel = l.prisoners;
    lc.isKidsLevel = l.kids;
    lc.IsWashLevel = l.wash;
    // One index serves both kinds of station: a wash or repair level takes stationLeg, any other
    // level takes fuelLeg, even when it has no low-fuel task.
    lc.IsRepairLevel = l.repair;
    // The level finds its station when it starts: the fuel stop, or the environment's station.
    lc.stationInnerLevelIndex = l.wash || l.repair ? l.stationLeg : l.fuelLeg;
    lc.waypoints = e_.createObject("StationWaypoints", &o);
    lc.waypoints->setActive(false);

    // The race comes before the stops because the finish line needs the rival, and lostRaceShot()
    // needs the cut-scene that race() stores in the controller. Without a race the pointer stays
    // null and no leg becomes a finish line.
    SceneObject* opponent = l.race ? &race(o, lc, *l.race, env) : nullptr;
    auto& stops = e_.createObject("Stops", &o);
    SceneObject* cargo = buildCargo(e_, c_, o, l.cargo, env);
    for (size_t i = 0; i < l.legs.size(); ++i) {
      const LegContent& leg = l.legs[i];
      // The third member, the leg's target object, starts empty and is filled below from a stop, a
      // cargo zone or a coupling zone. A named stop wins over the other two, and a leg with none
      // of them keeps an empty target.
      InnerLevel inner{leg.objective, clip(e_, leg.objectiveSound), {}};
      if (!leg.stop.empty()) {
        const AnchorContent& a = *env.anchor(leg.stop);
        const std::string name = "Leg" + std::to_string(i + 1) + "_" + leg.stop;
        // Only the last leg of a race is the finish, and only if it names a stop: with three legs
        // that is i == 2. Its start, end and passenger settings are not passed on, as
        // buildFinishLine takes just the anchor and the rival.
        const bool finish = opponent != nullptr && i + 1 == l.legs.size();
        if (finish) lostRaceShot(lc, a, c_.buses[static_cast<size_t>(l.race->opponentBus)]);
        SceneObject& stop = finish
                                ? buildFinishLine(e_, c_, stops, a, *opponent)
                                : buildStop(e_, c_, stops, name, a,
                                            {leg.isStart, leg.isEnd, leg.isFuel, leg.isRefreshment,
                                             leg.isParking, false, leg.passengers});
        // Guided legs switch their stop on in turn; otherwise the scene shows them from the start.
        stop.setActive(!mode.guidesLegs);
        inner.parking = stop;
        // The refuel leg must name a stop of its own for this to be set; otherwise LevelStations
        // wakes with an empty fuelStop and changes nothing.
        if (stations != nullptr && static_cast<int>(i) == l.fuelLeg) stations->fuelStop = stop;
      } else if (cargo != nullptr && !leg.zone.empty()) {
        inner.parking = cargo->findChild(leg.zone);
      } else if (cargo != nullptr && !leg.couple.empty()) {
        inner.parking = cargo->findChild(leg.couple + "Spot/CouplingZone");
      }
      // Each leg adds an entry, even one without a target, so an index into innerLevel equals the
      // leg's index. The station index set above depends on that.
      lc.innerLevel.push_back(std::move(inner));
    }
    if (mode.freeRoaming) pickups(o, lc, l, env);
    for (size_t k = 0; k < l.tollBooths.size(); ++k)
      tollBooth(o, "TollBooth" + std::to_string(k + 1), l.tollBooths[k], env);
    buildRoadFurniture(e_, c_.road, l.road, env, o);
    buildRoadside(e_, c_, o, lc, l, env, hud_);
  }

  // A trigger across the whole road, tall enough for the bus, a few metres deep along it, and the
  // booth at its right-hand side: solid, its barrier reaching over the road.
  void tollBooth(SceneObject& parent, const std::string& name, const TollBoothContent& b,
                 const EnvironmentContent& env) {
    const TollBoothLook& look = c_.road.tollBooth;
    auto& booth = anchorObject(parent, name, *env.anchor(b.anchor));
    // Raised by half its height because the trigger box is centred on its object. With a height of
    // 6 the centre sits 3 above the anchor and the bottom face lies at anchor level.
    booth.transform().setPosition(booth.transform().position() + Vec3{0, look.height / 2, 0});
    booth.addComponent<engine::BoxCollider>(Vec3{b.width, look.height, look.depth})
        .setTrigger(true);
    booth.addComponent<engine::Animation>().addClip(kBarrierClip, b.barrierSeconds);
    auto& toll = booth.addComponent<TriggerHandler>();
    toll.payToll = true;
    toll.lowestToll = c_.gameplay.lowestToll;
    toll.highestToll = c_.gameplay.highestToll;
    toll.tollStep = c_.gameplay.tollStep;
    auto& house = e_.createObject("Booth", &booth);
    // Beside the trigger, standing on the same ground. With a width of 10 and a booth 2 wide, x is
    // 6, so the booth spans 5 to 7 and touches the trigger's edge. With heights 6 and 3, y is
    // -1.5, which brings the booth's bottom down to the trigger's.
    house.transform().setLocalPosition(
        {(b.width + look.booth.x) / 2, (look.booth.y - look.height) / 2, 0});
    house.addComponent<engine::BoxCollider>(look.booth);
    // The model runs from its booth end towards the road: turned to face across it.
    auto& model = e_.createObject("Look", &house);
    // Lines the model up with the booth's outer side and base. A model 8 wide on a booth 2 wide is
    // shifted by -3 and spans -7 to 1 around the booth's centre, so the extra length reaches over
    // the road.
    model.transform().setLocalPosition(
        {-(look.size.x - look.booth.x) / 2, (look.size.y - look.booth.y) / 2, 0});
    model.transform().setLocalEulerAngles({0, 180, 0});
    addFittedModel(model, look.model, look.size, look.color);
  }

  // Pickup spots under "PickUpPoints" and their drop spots under "DropOffPoints"; a pickup leads
  // to its drop, a drop back to its pickup.
  void pickups(SceneObject& o, LevelController& lc, const LevelContent& l,
               const EnvironmentContent& env) {
    auto& ups = e_.createObject("PickUpPoints", &o);
    auto& downs = e_.createObject("DropOffPoints", &o);
    lc.allPickUpPoints = ups;
    lc.allDropOffPoints = downs;
    for (size_t k = 0; k < l.pickups.size(); ++k) {
      const PickupContent& p = l.pickups[k];
      const std::string n = std::to_string(k + 1);
      // Pickup and drop differ from leg stops in the sixth flag, which is false there and true
      // here. The passengers wait at the pickup, so the drop is built with none.
      auto& up = buildStop(e_, c_, ups, "PickUp" + n + "_" + p.pickup, *env.anchor(p.pickup),
                           {true, false, false, false, false, true, p.passengers});
      auto& down = buildStop(e_, c_, downs, "DropOff" + n + "_" + p.drop, *env.anchor(p.drop),
                             {false, true, false, false, false, true, 0});
      up.getComponent<Parking>()->endingPoint = down;
      down.getComponent<Parking>()->endingPoint = up;
      // The pickups stay on while each drop starts off, so a drop has to be switched on once its
      // pickup is done.
      down.setActive(false);
    }
  }

  // Adds the rival, its route and the cut-scene of a lost race, and returns the rival for the
  // finish line. The cut-scene has only its timeline at this point; camera and bus follow in
  // lostRaceShot().
  SceneObject& race(SceneObject& o, LevelController& lc, const RaceContent& r,
                    const EnvironmentContent& env) {
    const GameplayContent& g = c_.gameplay;
    lc.isRace = true;
    lc.countDown = r.countDown;
    auto& rival = buildVehicle(e_, c_, c_.buses[static_cast<size_t>(r.opponentBus)], "RivalBus");
    rival.setParent(&o, false);
    rival.setTag("BusAI");
    const AnchorContent& start = *env.anchor(r.opponentSpawn);
    rival.transform().setPosition(start.position);
    rival.transform().setEulerAngles({0, start.yaw, 0});
    // The item must already be on the vehicle from buildVehicle; it is restyled here so that the
    // rival differs from the player's bus on the map.
    auto* item = rival.getComponent<engine::MinimapItem>();
    item->sprite = g.opponentSprite;
    item->color = g.opponentColor;
    // The waypoints become children in driving order, counted from 0, and the driver receives just
    // their parent.
    auto& route = e_.createObject("RivalRoute", &o);
    for (size_t k = 0; k < r.route.size(); ++k)
      anchorObject(route, "Waypoint" + std::to_string(k), *env.anchor(r.route[k]));
    // Explosive furniture the rival touches goes off where it touches it, as for the player.
    rival.addComponent<BusAIHandler>().explosionParticle = buildExplosion(e_, c_, rival);
    auto& driver = rival.addComponent<OpponentDriver>();
    driver.route = route;
    driver.speed = r.opponentSpeed;
    driver.lookAhead = g.opponentLookAhead;
    driver.arriveDistance = g.opponentArriveDistance;
    lc.busAI = rival;
    lc.busFailPos = anchorObject(o, "FailPosition", *env.anchor(r.failPosition));
    auto& cut = e_.createObject("LostRaceCutscene", &o);
    cut.addComponent<engine::TimelinePlayer>().duration = r.failCutsceneDuration;
    // Playback is tied to activation: the object is switched off below, and turning it on starts
    // the timeline.
    cut.getComponent<engine::TimelinePlayer>()->playOnEnable = true;
    cut.setActive(false);
    lc.failCutscene = cut;
    return rival;
  }

  // What the lost race's cut-scene shows: the rival crossing the finish line, seen from beside it.
  void lostRaceShot(LevelController& lc, const AnchorContent& line, const BusContent& rival) {
    // Needs race() to have run, since it dereferences the stored cut-scene and reads its duration.
    const GameplayContent& g = c_.gameplay;
    SceneObject& cut = *lc.failCutscene;
    cut.transform().setPosition(line.position);
    cut.transform().setEulerAngles({0, line.yaw, 0});
    auto& camera = e_.createObject("Camera", &cut);
    camera.transform().setLocalPosition(g.lostRaceCamera);
    // Aims at a point 1.5 above the line. The cut-scene's position and the camera's own offset
    // must be set first, because the direction is worked out from both.
    camera.transform().lookAt(cut.transform().position() + Vec3{0, 1.5f, 0});
    camera.addComponent<engine::Camera>().depth = 2;  // over the chase and door cameras
    auto& bus = e_.createObject("Rival", &cut);
    bus.addComponent<engine::Visual>(engine::Visual::Shape::Box, rival.body.size, rival.bodyColor)
        .offset = rival.body.position;
    auto& run = bus.addComponent<TransformTweener>();
    run.tweenType = TweenType::Position;
    run.startVector = g.lostRaceRivalFrom;
    run.endVector = g.lostRaceRivalTo;
    // The same length as the timeline, so the bus is still moving until the cut-scene ends.
    run.duration = static_cast<float>(cut.getComponent<engine::TimelinePlayer>()->duration);
  }

  engine::Engine& e_;
  const GameContent& c_;
  const LevelHud& hud_;
};

}  // namespace

std::vector<engine::ObjectHandle> buildModes(engine::Engine& engine, const GameContent& content,
                                             const LevelHud& hud) {
  return LevelAssembler(engine, content, hud).build();
}

}  // namespace game
