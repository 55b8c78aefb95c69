#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// The numbers of a vehicle, filled from content (one record per bus and trailer). Units: metres,
// kilograms, seconds, newton metres, km/h for speeds, degrees for angles. The defaults describe
// an ordinary city bus and are only a fallback for fields the content leaves out.

struct WheelSettings {
  Vec3 position{0, 0, 0};  // where the suspension meets the body, in the body's local space
  float radius = 0.5f;
  bool steers = false;
  bool drives = false;
  bool brakes = true;
  bool handbrake = false;
};

struct SuspensionSettings {
  float restLength = 0.35f;
  float maxTravel = 0.3f;   // metres the wheel may move up from rest
  float stiffness = 30.0f;  // per unit of the body's mass
  float compressionDamping = 4.0f;
  float relaxationDamping = 5.0f;
  float maxForce = 1.0e6f;      // newtons per wheel
  float frictionSlip = 1.5f;    // tyre grip
  float rollInfluence = 0.05f;  // 0: roll torques vanish (no tipping), 1: fully physical
};

struct GearSettings {
  float ratio = 1.0f;           // multiplies the engine torque at the wheels
  float upshiftSpeed = 1.0e9f;  // km/h at which the box moves to the next gear
};

struct ChaseCameraSettings {
  float distance = 12.0f;   // behind the target
  float height = 4.5f;      // above the target
  float lookHeight = 1.5f;  // the point looked at, above the target
  float fieldOfView = 60.0f;
  float followSharpness = 6.0f;  // per second: how quickly the camera closes the gap
  float focusMargin = 4.0f;      // metres added around two focused objects
};

struct VehicleSettings {
  float mass = 11000.0f;
  Vec3 centerOfMass{0, 0.3f, 0};  // body-local; low keeps a tall bus on its wheels
  float linearDamping = 0.005f;   // air drag: Bullet takes this share of the speed each second
  float angularDamping = 0.2f;
  std::vector<WheelSettings> wheels;
  SuspensionSettings suspension;

  float maxEngineTorque = 3500.0f;   // at the wheels, before the gear ratio
  float maxBrakeTorque = 9000.0f;    // at full brake input, per braked wheel
  float handbrakeTorque = 12000.0f;  // per handbrake wheel
  float coastBrakeTorque = 150.0f;   // rolling resistance with no pedal pressed
  float maxSpeed = 80.0f;            // km/h
  float speedLimiterBand = 4.0f;     // km/h below the maximum over which the engine eases off
  float reverseMaxSpeed = 15.0f;
  float reverseTorqueRatio = 0.6f;
  float reverseEngageSpeed = 1.0f;  // km/h: below it, holding the brake backs up...
  float reverseDelay = 0.5f;        // ...once the bus has stood braked this many seconds
  std::vector<GearSettings> gears{{2.2f, 18.0f}, {1.6f, 35.0f}, {1.2f, 55.0f}, {1.0f, 1.0e9f}};
  float downshiftFraction = 0.8f;  // of the lower gear's upshift speed

  float maxSteerAngle = 35.0f;
  float highSpeedSteerAngle = 12.0f;
  float highSpeedSteerAngleAtSpeed = 80.0f;  // km/h at which the steer angle is the high-speed one
  float steerSpeed = 120.0f;                 // degrees per second the wheels turn

  float fuelCapacity = 62.0f;
  float fuelPerSecond = 0.12f;      // at full throttle
  float idleFuelPerSecond = 0.01f;  // with the engine running

  bool damageEnabled = true;
  float damageImpactSpeed = 12.0f;  // km/h: slower bumps do no damage
  float damagePerKmh = 0.01f;       // damage (0..1) per km/h of impact above that

  ChaseCameraSettings camera;

  // Everything wrong with the record, one line each (empty when it can drive).
  std::vector<std::string> problems() const;
};

struct CouplingSettings {
  float coupleDistance = 0.6f;    // metres between a bus's and a trailer's points that couple them
  float recoupleDistance = 2.0f;  // after a detach, the points must part this far first

  std::vector<std::string> problems() const;
};

struct TrailerSettings {
  float mass = 4000.0f;
  Vec3 centerOfMass{0, 0.2f, 0};
  std::vector<WheelSettings> wheels;
  SuspensionSettings suspension;
  float parkingBrakeTorque = 8000.0f;  // per wheel while uncoupled

  std::vector<std::string> problems() const;
};

}  // namespace engine
