#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavPath.h"
#include "engine/vehicle/VehicleController.h"

namespace app {

// Drives a bus along the navigation mesh to a point and stops on it, the way a careful player
// would: it steers towards a point a little ahead on the path, slows for bends and for the stop,
// gives way to pedestrians and traffic moving across its way, and never touches what the player
// could not (the engine stays as the game left it). While it drives it holds the throttle and
// brake itself, with the HUD pedals set aside; they are given back when it is done.
class Autopilot {
 public:
  struct Settings {
    float cruiseKmh = 32;
    float bendKmh = 14;
    // Towing a trailer: slower, so the trailer follows round bends.
    float towCruiseKmh = 22;
    float towBendKmh = 9;
    // and its corners taken this many metres wider, so the trailer, which cuts inside the bus's
    // track, keeps off the kerb.
    float towCornerWidening = 4;
    float towLookAhead = 2;    // metres along the path it steers at, at low speed
    float lookAhead = 5;       // metres along the path, at low speed
    float arriveRadius = 3;    // metres (ground distance) that count as there
    float arriveKmh = 2;       // and no faster than this
    float brakeDecel = 1.6f;   // m/s^2 it plans to stop with
    float stuckSeconds = 20;   // without a metre of progress: give up
    float blockedSeconds = 2;  // pushing without moving: back up and try again
    float backUpSeconds = 3;
    // The way on lies more than this many degrees off the nose: it turns round the side with
    // ground `turnRadius` metres ahead and aside, or, with none and the drivable ground ending
    // `edgeAhead` metres ahead of the bus's middle, backs up first.
    float turnRoundAngle = 100;
    float turnRadius = 12;
    float edgeAhead = 9;
    float replanSeconds = 2;
    // Giving way: a moving pedestrian or car within `giveWayClearance` metres of the path (now or
    // where it will be in `giveWaySeconds`), up to `giveWayAhead` metres on, is waited for
    // `giveWayStandoff` metres short of it (bus centre to it: clear of the zone where traffic
    // waits for the bus).
    float giveWayAhead = 45;
    float giveWayClearance = 4;
    float giveWayStandoff = 16;
    float giveWaySeconds = 2;
    float movingSpeed = 0.3f;  // m/s: slower road users are waiting for the bus
    // Towing, the middle of the whole rig (bus and trailer) must arrive, not the bus: a zone the
    // trailer fills is driven past by half the rig.
    bool wholeRig = false;
  };
  enum class State { Driving, Arrived, NoPath, Stuck, EngineOff, NoControl };

  Autopilot(engine::Engine& engine, engine::VehicleController& bus, engine::Vec3 target);
  Autopilot(engine::Engine& engine, engine::VehicleController& bus, engine::Vec3 target,
            Settings settings);
  Autopilot(const Autopilot&) = delete;
  Autopilot& operator=(const Autopilot&) = delete;
  ~Autopilot();

  // Sets this frame's inputs; call before each engine frame.
  State step();
  // Ground distance from the bus to the target.
  float distance() const;
  const std::vector<engine::Vec3>& path() const { return path_; }
  static const char* describe(State s);

 private:
  // The trailer the bus tows now, if any.
  const engine::SceneObject* trailer() const;
  // The point that must arrive: the bus, or the middle of the rig.
  engine::Vec3 gauge() const;
  struct PathSpot {
    size_t segment = 0;
    float t = 0;
    engine::Vec3 point{0, 0, 0};
  };
  bool replan();
  // `p` lies on the navigation mesh.
  bool onGround(engine::Vec3 p) const;
  // The point of the path nearest to `from` (path_ holds at least two corners).
  PathSpot closestSpot(engine::Vec3 from) const;
  engine::Vec3 lookAheadPoint(engine::Vec3 from, float ahead) const;
  float remainingLength(engine::Vec3 from) const;
  void hold(float throttle, float brake, float steer);
  // Backs up with the wheels turned the other way, after running into something.
  bool backingUp(double now, float speed);
  // Metres along the path to the nearest moving road user in the way, within `within`; or a
  // huge number when the way is clear. Also updates what it knows of their speeds.
  float roadUserAhead(engine::Vec3 from, float within, double now);
  // Metres along the path from `from` to the point nearest `p`, if `p` lies within the clearance
  // of the path and no more than `within` metres on.
  std::optional<float> alongPath(engine::Vec3 from, engine::Vec3 p, float within) const;

  struct RoadUser {
    engine::ObjectHandle object;
    engine::Vec3 last{0, 0, 0};
    engine::Vec3 velocity{0, 0, 0};
  };

  engine::Engine* engine_;
  engine::Handle<engine::VehicleController> bus_;
  engine::Handle<engine::Pedal> gas_;
  engine::Handle<engine::Pedal> brake_;
  engine::Vec3 target_;
  Settings settings_;
  std::vector<engine::Vec3> path_;
  engine::NavPath plan_;  // the last query's answer, kept so replanning reuses its buffer
  double lastPlan_ = -1e9;
  double lastProgressTime_ = 0;
  double pushingSince_ = -1;
  double backUpUntil_ = -1;
  float lastSteer_ = 0;
  float bestRemaining_ = 1e30f;
  std::vector<RoadUser> roadUsers_;
  double lastSeen_ = 0;
};

// The path with each inner corner moved `metres` out of its bend (in proportion to how sharp it
// is, in full at a right angle); the ends stay.
std::vector<engine::Vec3> widenCorners(const std::vector<engine::Vec3>& path, float metres);

// The player's bus: the active object tagged "Player" that carries a vehicle controller.
engine::VehicleController* playerBus(engine::Engine& engine);

}  // namespace app
