/*
 * Drives the player's bus from a script and reads back its state and that of scene objects. The
 * two journeys, drive-to and reverse-to, run their own loop: one step of the driver, then one
 * frame of the game, until arrival, failure or the time limit. The other commands set a value and
 * return at once. The bus is looked up anew for each command or probe that needs it, since it can
 * change between frames. Argument checkers run ahead of the handlers, which parse the same text
 * again without testing it.
 */
#include "app/script/DrivingCommands.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/TextNumbers.h"
#include "app/bot/Autopilot.h"
#include "app/bot/AutopilotTuning.h"
#include "app/bot/Reverser.h"
#include "engine/core/Camera.h"
#include "engine/core/Visual.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/VehicleController.h"
#include "game/bus/BusManager.h"
#include "game/passengers/TrailerAttachController.h"

namespace app {
namespace {

using Context = ScriptRunner::Context;

// Gives null with the error filled in when there is no bus, so callers just pass the failure on.
// The pointer holds for the current frame; code that runs a frame has to compare it with playerBus
// again before using it.
engine::VehicleController* bus(Context& ctx, std::string& error) {
  auto* b = playerBus(ctx.engine);
  if (b == nullptr) error = "no player bus (an active object tagged \"Player\" with a vehicle)";
  return b;
}

// The usage texts below spell these limits out as plain numbers, so a change here needs the same
// change there.
constexpr double kMostDriveSeconds = 3600;
constexpr float kMostRadius = 1000;
constexpr float kMostFuel = 1000;    // units a script may put in the tank
constexpr float kHeightReach = 100;  // metres the height probe looks down

// drive-to and reverse-to: OBJECT [radius METRES] within SECONDS.
std::string moveProblem(const std::string& command, const ScriptArgs& a) {
  // Five arguments count as the long form only if the second is "radius". "Stop radius 4 within
  // 60" gives a[1] "radius", a[2] "4", a[3] "within" and a.back() "60".
  const bool withRadius = a.size() == 5 && a[1] == "radius";
  double limit = 0;
  // The size is tested first, so a[a.size() - 2] can't reach outside the list. Four arguments fit
  // neither form and are refused. The range includes zero, hence the extra test: a limit of 0
  // would end the journey before its first step.
  if (!((a.size() == 3 || withRadius) && a[a.size() - 2] == "within" &&
        parseNumberIn(a.back(), 0.0, kMostDriveSeconds, limit) && limit > 0))
    return "usage: " + command + " OBJECT [radius METRES] within SECONDS (SECONDS up to 3600)";
  float radius = 0;
  // Zero needs its own test here too, as the parsed range includes it.
  if (withRadius && (!parseNumberIn(a[2], 0.0f, kMostRadius, radius) || radius <= 0))
    return "radius needs metres up to 1000, not '" + a[2] + "'";
  return "";
}

// Blocks the script for the whole journey and runs the game's frames itself, so the next script
// command starts after arrival or failure.
ScriptOutcome driveTo(Context& ctx, const ScriptArgs& a) {
  // drive-to OBJECT [radius R] within S, checked by moveProblem
  Autopilot::Settings settings = AutopilotTuning::of(ctx.engine).driving;
  float limit = 0;
  parseNumber(a.back(), limit);
  // The settings are this call's own copy, so a radius given here lasts for one journey and leaves
  // the tuning as it was. In the short form the tuned radius stands.
  if (a.size() == 5) parseNumber(a[2], settings.arriveRadius);
  engine::SceneObject* target = ctx.engine.findAny(a[0]);
  if (target == nullptr) return ScriptOutcome::failure("no object '" + a[0] + "'");
  std::string error;
  engine::VehicleController* vehicle = bus(ctx, error);
  if (vehicle == nullptr) return ScriptOutcome::failure(error);

  // The raw pointer may dangle once a frame has run. The handle tells whether the object still
  // exists, so the loop tests the handle and leaves the pointer alone.
  engine::ObjectHandle goal(target);
  Autopilot pilot(ctx.engine, *vehicle, target->transform().position(), settings);
  // The limit is measured on the engine's clock: started at 12.5 with a limit of 60, the loop ends
  // at 72.5.
  const double end = ctx.engine.clock().realTime() + limit;
  while (ctx.engine.clock().realTime() < end) {
    if (!goal) return ScriptOutcome::failure("'" + a[0] + "' was destroyed on the way");
    const auto state = pilot.step();
    // Tested before a frame is run, so a bus that is already there succeeds without waiting for
    // one.
    if (state == Autopilot::State::Arrived) return ScriptOutcome::success();
    // States the driver can't get out of end the journey now instead of using up the time limit.
    // Any other state carries on with the next frame.
    if (state == Autopilot::State::NoPath || state == Autopilot::State::Stuck ||
        state == Autopilot::State::EngineOff)
      return ScriptOutcome::failure("drive-to " + a[0] + ": " + Autopilot::describe(state) + ", " +
                                    formatNumber(pilot.distance()) + " m away");
    ctx.frame();
    // Must come before the next step, because the driver holds a reference to this vehicle and
    // would go on steering a bus that was swapped or destroyed. Only the addresses are compared,
    // so a dead pointer isn't followed.
    if (playerBus(ctx.engine) != vehicle) return ScriptOutcome::failure("the player bus changed");
  }
  return ScriptOutcome::failure("drive-to " + a[0] + ": not there after " + a.back() + " s, " +
                                formatNumber(pilot.distance()) + " m away");
}

// Same loop as driveTo with another driver. Apart from arrival, a takeover and a stopped engine,
// no state ends it early, so a bus that makes no headway runs until the time limit.
ScriptOutcome reverseTo(Context& ctx, const ScriptArgs& a) {
  // reverse-to OBJECT [radius R] within S, checked by moveProblem
  Reverser::Settings settings = AutopilotTuning::of(ctx.engine).reversing;
  float limit = 0;
  parseNumber(a.back(), limit);
  if (a.size() == 5) parseNumber(a[2], settings.radius);
  engine::SceneObject* target = ctx.engine.findAny(a[0]);
  if (target == nullptr) return ScriptOutcome::failure("no object '" + a[0] + "'");
  std::string error;
  engine::VehicleController* v = bus(ctx, error);
  if (v == nullptr) return ScriptOutcome::failure(error);
  // Checked before anything is built, so a bus that can't move fails at once; the loop repeats the
  // test for an engine that stops on the way.
  if (!v->engineRunning())
    return ScriptOutcome::failure("reverse-to " + a[0] + ": the engine is off");
  const engine::ObjectHandle goal(target);
  // A trailer's coupling zone is backed into along its line, facing the way it does.
  std::optional<engine::Vec3> facing;
  // Without this component facing stays empty, and the reverser gets no direction to line up with.
  if (target->getComponent<game::TrailerAttachController>() != nullptr)
    facing = target->transform().forward();
  Reverser reverser(*v, target->transform().position(), settings, facing);
  const double end = ctx.engine.clock().realTime() + limit;
  while (ctx.engine.clock().realTime() < end) {
    if (!goal) return ScriptOutcome::failure("'" + a[0] + "' was destroyed on the way");
    const auto state = reverser.step();
    // Backed into a coupling zone, the game's cut-scene takes the bus onto the trailer.
    if (state == Reverser::State::Arrived || state == Reverser::State::Taken)
      return ScriptOutcome::success();
    if (state == Reverser::State::EngineOff)
      return ScriptOutcome::failure("reverse-to " + a[0] + ": the engine is off");
    ctx.frame();
    // As in driveTo, the reverser refers to this bus, so a changed one must end the loop before
    // another step.
    if (playerBus(ctx.engine) != v) return ScriptOutcome::failure("the player bus changed");
  }
  return ScriptOutcome::failure("reverse-to " + a[0] + ": not there after " + a.back() + " s, " +
                                formatNumber(reverser.distance()) + " m away");
}

// Registers a probe without arguments that reads one value from the bus; the name doubles as the
// usage text. The reader is captured by value because the stored probe outlives this call. It gets
// a const bus, so it can't change what it measures.
template <class Read>
void addBusProbe(ScriptRunner& r, const char* name, Read read) {
  r.addProbe(
      name, name, 0,
      [read](Context& ctx, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
        auto* b = bus(ctx, error);
        if (b == nullptr) return std::nullopt;
        return read(*b);
      });
}

}  // namespace

void addDrivingCommands(ScriptRunner& r) {
  // The count of 3 to 5 still lets four arguments through; moveProblem turns those away. The
  // lambda adds the command's name for the usage message.
  r.addCommand("drive-to", "drive-to OBJECT [radius METRES] within SECONDS", 3, 5, driveTo,
               [](const ScriptArgs& a) { return moveProblem("drive-to", a); });
  r.addCommand("reverse-to", "reverse-to OBJECT [radius METRES] within SECONDS", 3, 5, reverseTo,
               [](const ScriptArgs& a) { return moveProblem("reverse-to", a); });
  r.addCommand(
      "input", "input throttle|brake|steer|handbrake VALUE", 2, 2,
      [](Context& ctx, const ScriptArgs& a) {
        std::string error;
        auto* b = bus(ctx, error);
        if (b == nullptr) return ScriptOutcome::failure(error);
        float v = 0;
        parseNumber(a[1], v);
        // The last branch takes whatever isn't named above it, which is just "handbrake" after the
        // check. A new input needs a branch here and its name in the checker.
        if (a[0] == "throttle")
          b->setThrottleInput(v);
        else if (a[0] == "brake")
          b->setBrakeInput(v);
        else if (a[0] == "steer")
          b->setSteerInput(v);
        else
          b->setHandbrakeInput(v);
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        if (a[0] != "throttle" && a[0] != "brake" && a[0] != "steer" && a[0] != "handbrake")
          return "unknown input '" + a[0] + "'";
        // Steering runs from -1 to 1, the other inputs from 0 to 1: "steer -0.5" passes, "brake
        // -0.5" is refused.
        const float low = a[0] == "steer" ? -1.0f : 0.0f;
        float v = 0;
        if (parseNumberIn(a[1], low, 1.0f, v)) return "";
        return a[0] + " needs a value in " + formatNumber(low) + "..1";
      });
  r.addCommand(
      "pedal", "pedal OBJECT down|up", 2, 2,
      [](Context& ctx, const ScriptArgs& a) {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        // A missing object and an object without a pedal both end as null here and share one
        // message. A pedal found also proves that the object exists, so the next test can use it
        // freely.
        auto* p = o != nullptr ? o->getComponent<engine::Pedal>() : nullptr;
        if (p == nullptr) return ScriptOutcome::failure("no pedal '" + a[0] + "'");
        // An object switched off through a parent counts as hidden too, so a script can't press a
        // pedal that isn't on show.
        if (!o->activeInHierarchy())
          return ScriptOutcome::failure("pedal '" + a[0] + "' is hidden");
        if (a[1] == "down")
          p->press();
        else
          p->release();
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        // Looks at the verb alone. Whether the pedal exists is settled when the command runs, as
        // the scene may have changed by then.
        return a[1] == "down" || a[1] == "up" ? "" : "pedal needs down or up";
      });

  // Puts an exact amount in the player bus's tank, as a refuel would (no cap, as the tank has
  // none).
  r.addCommand(
      "fuel", "fuel set UNITS", 2, 2,
      [](Context& ctx, const ScriptArgs& a) {
        std::string error;
        auto* b = bus(ctx, error);
        if (b == nullptr) return ScriptOutcome::failure(error);
        float units = 0;
        parseNumber(a[1], units);
        b->setFuelTank(units);
        return ScriptOutcome::success();
      },
      [](const ScriptArgs& a) -> std::string {
        float units = 0;
        // Zero is allowed and empties the tank. The upper bound applies to the script's argument,
        // not to the tank.
        if (a[0] == "set" && parseNumberIn(a[1], 0.0f, kMostFuel, units)) return "";
        return "usage: fuel set UNITS (0 to 1000)";
      });

  addBusProbe(r, "speed",
              [](const engine::VehicleController& b) { return formatNumber(b.speed()); });
  addBusProbe(r, "steer-input",
              [](const engine::VehicleController& b) { return formatNumber(b.steerInput()); });
  addBusProbe(r, "fuel",
              [](const engine::VehicleController& b) { return formatNumber(b.fuelTank()); });
  addBusProbe(r, "engine", [](const engine::VehicleController& b) {
    return std::string(b.engineRunning() ? "true" : "false");
  });
  addBusProbe(r, "can-control", [](const engine::VehicleController& b) {
    return std::string(b.canControl() ? "true" : "false");
  });
  // The player bus's own stats, as the garage's upgrades set them.
  r.addProbe(
      "bus-stat", "bus-stat torque|max-speed|steer", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        auto* b = bus(ctx, error);
        if (b == nullptr) return std::nullopt;
        if (a[0] == "torque") return formatNumber(b->maxEngineTorque());
        if (a[0] == "max-speed") return formatNumber(b->maxSpeed());
        // Here "steer" is the steering angle limit at high speed, a property of the bus; the
        // present steering is read with steer-input.
        return formatNumber(b->highSpeedSteerAngle());
      },
      [](const ScriptArgs& a) -> std::string {
        return a[0] == "torque" || a[0] == "max-speed" || a[0] == "steer"
                   ? ""
                   : "bus-stat needs torque, max-speed or steer";
      });
  r.addProbe("engine-health", "engine-health", 0,
             [](Context&, const ScriptArgs&, std::string& error) -> std::optional<std::string> {
               // Health is kept by the game's manager rather than the vehicle, so this probe works
               // without looking for the player bus.
               const game::BusManager* manager = game::BusManager::instance.get();
               if (manager == nullptr) {
                 error = "no bus manager (the gameplay scene is not loaded)";
                 return std::nullopt;
               }
               return std::to_string(manager->engineCurrentHealth);
             });
  r.addProbe(
      "distance", "distance OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        auto* b = bus(ctx, error);
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        // The missing bus is reported first, with the error that bus() has set; the object's own
        // error is written only if there is a bus.
        if (b == nullptr) return std::nullopt;
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        engine::Vec3 d = o->transform().position() - b->transform().position();
        // Dropping the height gives the distance over the ground. With the bus at (0, 0, 0) and
        // the object at (3, 5, 4) the answer is 5, not about 7.07.
        d.y = 0;
        return formatNumber(glm::length(d));
      });
  r.addProbe(
      "position", "position OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        const engine::Vec3 p = o->transform().position();
        return formatNumber(p.x) + " " + formatNumber(p.y) + " " + formatNumber(p.z);
      });
  r.addProbe(
      "seen-from", "seen-from OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        const engine::Camera* cam = engine::Camera::active();
        if (o == nullptr || cam == nullptr) {
          // With both missing, the object is the one named.
          error = o == nullptr ? "no object '" + a[0] + "'" : "no active camera";
          return std::nullopt;
        }
        // On the ground: how far round from its front the object is seen.
        engine::Vec3 toCamera = cam->object().transform().position() - o->transform().position();
        engine::Vec3 forward = o->transform().forward();
        // Both directions are laid flat, so neither the camera's height nor the object's tilt
        // changes the angle.
        toCamera.y = forward.y = 0;
        // A camera straight above or an object facing straight up leaves no direction on the
        // ground, and normalizing a zero vector would give NaN. The answer is then 0, the same as
        // for a view from the front.
        if (glm::length(toCamera) < 1e-4f || glm::length(forward) < 1e-4f) return formatNumber(0);
        const float cosine = glm::dot(glm::normalize(toCamera), glm::normalize(forward));
        // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp. The
        // angle has no sign: 0 is the front, 180 the back, and 90 either side. An object facing
        // (0, 0, 1) seen from (5, 2, 0) relative to it gives 90.
        return formatNumber(glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f))));
      });
  r.addProbe(
      "model", "model OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        const auto* v = o->getComponent<engine::Visual>();
        // An object that draws no model is a valid answer, unlike a missing object, which is an
        // error.
        if (v == nullptr || v->shape != engine::Visual::Shape::Model) return std::string("(none)");
        // The folder is dropped, so the answer stays the same if the model is moved:
        // "models/bus.glb" with the node "Door" gives "bus.glb Door".
        const std::string file = std::filesystem::path(v->model).filename().string();
        return v->node.empty() ? file : file + " " + v->node;
      });
  r.addProbe(
      "height", "height OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        // The body the object belongs to (a bus for its wheel) is no ground of its own, and the
        // ground is what that body stands on: the layers it touches, as its wheels see them.
        engine::PhysicsWorld* world = ctx.engine.findService<engine::PhysicsWorld>();
        engine::RaycastOptions options;
        // Null for an object outside any rigid body; the ray then ignores nothing and keeps the
        // default layers.
        options.ignore = o->getComponentInParent<engine::RigidBody>();
        if (world != nullptr && options.ignore != nullptr)
          options.layerMask = world->layers().mask(options.ignore->object().layer());
        // No physics world counts as no hit and gets the same error as empty space below. The ray
        // starts at the object's own position, so the result is measured from there and not from
        // its lowest point: a wheel centred 0.5 above the road gives 0.5.
        const auto hit = world != nullptr ? world->raycast(o->transform().position(), -engine::kUp,
                                                           kHeightReach, options)
                                          : std::nullopt;
        if (!hit) {
          error = "nothing solid below '" + a[0] + "'";
          return std::nullopt;
        }
        return formatNumber(hit->distance);
      });
  r.addProbe(
      "turn", "turn OBJECT", 1,
      [](Context& ctx, const ScriptArgs& a, std::string& error) -> std::optional<std::string> {
        engine::SceneObject* o = ctx.engine.findAny(a[0]);
        if (o == nullptr) {
          error = "no object '" + a[0] + "'";
          return std::nullopt;
        }
        // Angles relative to the parent, so a wheel's answer shows its own turn and doesn't change
        // when the whole bus turns.
        const engine::Vec3 t = o->transform().localEulerAngles();
        return formatNumber(t.x) + " " + formatNumber(t.y) + " " + formatNumber(t.z);
      });
}

}  // namespace app
