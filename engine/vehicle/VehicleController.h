#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class CouplingPoint;
class Pedal;
class RigidBody;
class WheelSet;

// Drives a bus: engine, fuel, gearbox, throttle, brakes, steering and the speed limiter, on the
// RigidBody of the same object (whose mass and centre of mass it sets from the settings when it
// wakes: add the body first, or build inside an activation hold) and the wheels of its settings.
// It works on every fixed step before the world steps.
//
// Driving inputs (throttle, brake, steering, handbrake) come from whoever drives: the HUD's
// pedals when given (setPedals), an AI or the desktop's key mapping otherwise. While control is
// not accepted they read as released and the handbrake holds the bus. Holding the brake at a
// standstill (for settings().reverseDelay seconds) backs up; throttle then brakes.
class VehicleController : public Component {
 public:
  explicit VehicleController(VehicleSettings settings = {});
  ~VehicleController() override;

  const VehicleSettings& settings() const { return settings_; }

  // The engine runs only with fuel in the tank; an empty tank stops it.
  void startEngine();
  void killEngine();
  bool engineRunning() const { return running_; }

  bool canControl() const { return canControl_; }
  void setCanControl(bool on) { canControl_ = on; }

  float throttleInput() const { return throttle_; }
  void setThrottleInput(float v);  // 0..1
  float brakeInput() const { return brake_; }
  void setBrakeInput(float v);  // 0..1
  float steerInput() const { return steer_; }
  void setSteerInput(float v);  // -1 (left) .. 1 (right)
  float handbrakeInput() const { return handbrake_; }
  void setHandbrakeInput(float v);  // 0..1
  // The HUD's gas and brake pedals feed throttle and brake while control is accepted.
  void setPedals(Pedal* gas, Pedal* brake);
  Pedal* gasPedal() const { return gasPedal_.get(); }
  Pedal* brakePedal() const { return brakePedal_.get(); }
  // Lets go of throttle and brake, the pedals included.
  void releaseInputs();

  // Fuel valve 0..1: scales the engine's power and its consumption.
  float fuelInput() const { return fuelInput_; }
  void setFuelInput(float v);
  // Tank content in units (a full tank holds settings().fuelCapacity); no cap on filling.
  float fuelTank() const { return fuel_; }
  void setFuelTank(float units);

  // Speed in km/h: `speed` never negative, `forwardSpeed` negative when backing up.
  float speed() const;
  float forwardSpeed() const;

  float maxSpeed() const { return settings_.maxSpeed; }
  void setMaxSpeed(float kmh);
  float maxEngineTorque() const { return settings_.maxEngineTorque; }
  void setMaxEngineTorque(float nm);
  // The brake torque full brake input gives; setMaxBrakeTorque changes it.
  float brakeTorque() const { return settings_.maxBrakeTorque; }
  void setMaxBrakeTorque(float nm);
  // What the brakes hold right now (pedal, limiter and rolling resistance).
  float appliedBrakeTorque() const { return appliedBrake_; }
  float highSpeedSteerAngle() const { return settings_.highSpeedSteerAngle; }
  void setHighSpeedSteerAngle(float degrees) { settings_.highSpeedSteerAngle = degrees; }
  float highSpeedSteerAngleAtSpeed() const { return settings_.highSpeedSteerAngleAtSpeed; }
  void setHighSpeedSteerAngleAtSpeed(float kmh);
  float steerAngle() const { return steerAngle_; }
  // The centre of wheel `i` in the vehicle's own space: below its suspension point by what the
  // suspension gave on the last step that moved the body; before any such step (a body placed
  // kinematic, as in the showroom) resting on the vehicle's ground, y = its radius.
  Vec3 wheelCentre(size_t i) const;

  // Gears count from 0 (first); the automatic box shifts on from the gear it is put in.
  int gear() const { return gear_; }
  int gearCount() const { return static_cast<int>(settings_.gears.size()); }
  void changeGear(int gear);
  bool reversing() const { return reversing_; }

  // Damage from hard impacts, 0..1, gathered while the switch is on.
  bool damageEnabled() const { return settings_.damageEnabled; }
  void setDamageEnabled(bool on) { settings_.damageEnabled = on; }
  float damage() const { return damage_; }

  // The bus's towing point (a CouplingPoint in its subtree), and letting go of the trailer.
  CouplingPoint* couplingPoint() const;
  void detachTrailer();

  void wake() override;
  void onDisable() override;
  void physicsStep() override;
  void collisionEnter(const Collision& c) override;

 private:
  void updateGear(float kmh);
  float steerLimit(float kmh) const;

  VehicleSettings settings_;
  RigidBody* body_ = nullptr;
  std::unique_ptr<WheelSet> wheels_;
  Handle<Pedal> gasPedal_;
  Handle<Pedal> brakePedal_;
  float throttle_ = 0, brake_ = 0, steer_ = 0, handbrake_ = 0;
  float fuelInput_ = 1;
  float fuel_;
  float steerAngle_ = 0;
  float appliedBrake_ = 0;
  float damage_ = 0;
  float standingBraked_ = 0;  // seconds stood still with the brake held
  int gear_ = 0;
  bool running_ = false;
  bool canControl_ = true;
  bool reversing_ = false;
  bool usable_ = false;  // the settings passed their checks and a body is there
};

}  // namespace engine
