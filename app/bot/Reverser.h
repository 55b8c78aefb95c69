#pragma once

#include <optional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/vehicle/VehicleController.h"

namespace app {

// Backs a bus up, rear first, to a point behind it: its rear (the towing point) is steered at the
// point, no faster than a walking pace, slower still for the last metres. Given the way the bus
// must face at the end (a trailer's coupling), it backs along that line instead, steering its rear
// at a point of the line a little nearer the end, and first pulls forward to turn round when it
// stands across the line. While it drives it holds the throttle and brake itself, with the HUD
// pedals set aside; they are given back, with the handbrake on, when it is done. A bus the game
// takes over on the way (a coupling cut-scene moving it onto a trailer) is left to the game.
class Reverser {
 public:
  struct Settings {
    float steerGain = 1.5f;     // full lock at this share of the steering angle off the point
    float maxKmh = 6;           // backing up
    float slowWithin = 4;       // metres from the point where it slows down
    float slowKmh = 4;          // and no faster than this there
    float slowThrottle = 0.3f;  // pressed against the backing to slow down
    float lookBack = 6;         // metres along the line from the rear to the point it steers at
    float pullAngle = 70;       // degrees across the line from which it pulls forward first
    float alignedAngle = 25;    // and turns until it is this close to the line's way
    float pullKmh = 8;
    float radius = 1;  // metres between the rear and the point that count as there
  };
  enum class State { Reversing, Arrived, Taken, EngineOff };

  Reverser(engine::VehicleController& bus, engine::Vec3 target, Settings settings,
           std::optional<engine::Vec3> facing = std::nullopt);
  Reverser(const Reverser&) = delete;
  Reverser& operator=(const Reverser&) = delete;
  ~Reverser();

  // Sets this frame's inputs; call before each engine frame.
  State step();
  // Ground distance from the bus's rear to the target.
  float distance() const;

 private:
  // The point the rear steers at this frame.
  engine::Vec3 aim(engine::Vec3 rear) const;
  void pull(engine::VehicleController& bus, float headingError);

  engine::Handle<engine::VehicleController> bus_;
  engine::Handle<engine::Pedal> gas_;
  engine::Handle<engine::Pedal> brake_;
  engine::Vec3 target_;
  Settings settings_;
  std::optional<engine::Vec3> facing_;  // flat, unit
  bool pulling_ = false;
};

// Where the bus's rear meets what it backs onto: its towing point, else its own place.
engine::Vec3 rearPoint(const engine::VehicleController& bus);

}  // namespace app
