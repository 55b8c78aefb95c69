/*
 * Turns the driver's inputs into steering, drive force and brakes for a WheelSet once per fixed
 * step. wake checks the settings and prepares the body; physicsStep does nothing unless that
 * passed and the body is in the world. A step reads the pedals, settles forward or reverse, picks
 * the gear, works out torque and brakes, hands them to the wheels and last burns fuel. Inputs set
 * from outside are only stored and take effect on the next step.
 */
#include "engine/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/Pedal.h"
#include "engine/vehicle/WheelSet.h"

namespace engine {

namespace {
constexpr float kMsToKmh = 3.6f;
}  // namespace

// The tank starts full. fuel_ reads the member settings_, which is declared before it and so
// already holds the moved record.
VehicleController::VehicleController(VehicleSettings settings)
    : settings_(std::move(settings)), fuel_(settings_.fuelCapacity) {}

VehicleController::~VehicleController() = default;

void VehicleController::wake() {
  body_ = object().getComponent<RigidBody>();
  const std::vector<std::string> problems = settings_.problems();
  for (const std::string& p : problems)
    engine().log().error("VehicleController on " + object().name() + ": " + p);
  if (body_ == nullptr)
    engine().log().error("VehicleController on " + object().name() + ": needs a RigidBody");
  // physicsStep divides by the limiter band and indexes the gears, so a record with problems must
  // not get that far.
  usable_ = body_ != nullptr && problems.empty();
  if (!usable_) return;
  body_->setMass(settings_.mass);
  body_->setCenterOfMass(settings_.centerOfMass);
  body_->setDamping(settings_.linearDamping, settings_.angularDamping);
}

// Takes the wheels out of the physics world; the next physicsStep builds a new set.
void VehicleController::onDisable() {
  wheels_.reset();
}

Vec3 VehicleController::wheelCentre(size_t i) const {
  if (i >= settings_.wheels.size()) return Vec3(0);
  const WheelSettings& w = settings_.wheels[i];
  // With a suspension length of 0.3, a wheel mounted at y 0.9 has its centre at 0.6.
  const std::optional<float> hangs = wheels_ ? wheels_->suspensionLength(i) : std::nullopt;
  return {w.position.x, hangs ? w.position.y - *hangs : w.radius, w.position.z};
}

// ---- engine and inputs ----

void VehicleController::startEngine() {
  running_ = fuel_ > 0;
}
void VehicleController::killEngine() {
  running_ = false;
}

void VehicleController::setThrottleInput(float v) {
  throttle_ = clamp01(v);
}
void VehicleController::setBrakeInput(float v) {
  brake_ = clamp01(v);
}
void VehicleController::setSteerInput(float v) {
  steer_ = std::clamp(v, -1.0f, 1.0f);
}
void VehicleController::setHandbrakeInput(float v) {
  handbrake_ = clamp01(v);
}
void VehicleController::setFuelInput(float v) {
  fuelInput_ = clamp01(v);
}

void VehicleController::setPedals(Pedal* gas, Pedal* brake) {
  gasPedal_ = gas;
  brakePedal_ = brake;
}

void VehicleController::releaseInputs() {
  throttle_ = 0;
  brake_ = 0;
  if (Pedal* p = gasPedal_.get()) p->release();
  if (Pedal* p = brakePedal_.get()) p->release();
}

// Filling an empty tank does not restart the engine; startEngine must be called again.
void VehicleController::setFuelTank(float units) {
  fuel_ = std::max(0.0f, units);
  if (fuel_ <= 0) running_ = false;
}

void VehicleController::setMaxSpeed(float kmh) {
  settings_.maxSpeed = std::max(0.0f, kmh);
}
void VehicleController::setMaxEngineTorque(float nm) {
  settings_.maxEngineTorque = std::max(0.0f, nm);
}
void VehicleController::setMaxBrakeTorque(float nm) {
  settings_.maxBrakeTorque = std::max(0.0f, nm);
}
void VehicleController::setHighSpeedSteerAngleAtSpeed(float kmh) {
  settings_.highSpeedSteerAngleAtSpeed = std::max(0.0f, kmh);
}

void VehicleController::changeGear(int gear) {
  // With no gears the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (settings_.gears.empty()) return;
  gear_ = std::clamp(gear, 0, gearCount() - 1);
}

float VehicleController::forwardSpeed() const {
  if (body_ == nullptr) return 0;
  return glm::dot(body_->linearVelocity(), transform().forward()) * kMsToKmh;
}

float VehicleController::speed() const {
  return std::abs(forwardSpeed());
}

CouplingPoint* VehicleController::couplingPoint() const {
  for (CouplingPoint* p : object().getComponentsInChildren<CouplingPoint>(true))
    if (p->role() == CouplingPoint::Role::Towing) return p;
  return nullptr;
}

void VehicleController::detachTrailer() {
  if (CouplingPoint* p = couplingPoint()) p->detach();
}

// ---- the fixed step ----

void VehicleController::updateGear(float kmh) {
  const auto& gears = settings_.gears;
  // Both loops can cross several gears in one step after a jump in speed. With the default gears,
  // first shifts up above 18 km/h and second falls back below 18 * 0.8 = 14.4; the gap stops the
  // box from hunting between the two.
  while (gear_ + 1 < gearCount() && kmh > gears[static_cast<size_t>(gear_)].upshiftSpeed)
    ++gear_;
  while (gear_ > 0 &&
         kmh < gears[static_cast<size_t>(gear_ - 1)].upshiftSpeed * settings_.downshiftFraction)
    --gear_;
}

// Narrows the steering as speed grows: with the defaults 40 km/h is halfway, giving 23.5 degrees.
// A reference speed of 0 gives the high-speed angle throughout instead of dividing by zero.
float VehicleController::steerLimit(float kmh) const {
  const float at = settings_.highSpeedSteerAngleAtSpeed;
  const float t = at > 0 ? clamp01(kmh / at) : 1.0f;
  return lerp(settings_.maxSteerAngle, settings_.highSpeedSteerAngle, t);
}

void VehicleController::physicsStep() {
  if (!usable_ || !body_->inWorld()) return;
  if (!wheels_)
    wheels_ = std::make_unique<WheelSet>(engine().service<PhysicsWorld>(), *body_, settings_.wheels,
                                         settings_.suspension);
  const float dt = engine().clock().fixedDeltaTime();
  const float signedKmh = forwardSpeed();
  const float kmh = std::abs(signedKmh);

  if (canControl_) {
    // An attached pedal overwrites whatever setThrottleInput or setBrakeInput stored.
    if (const Pedal* p = gasPedal_.get()) throttle_ = p->input();
    if (const Pedal* p = brakePedal_.get()) brake_ = p->input();
  }
  const float throttle = canControl_ ? throttle_ : 0.0f;
  const float brake = canControl_ ? brake_ : 0.0f;
  const float steer = canControl_ ? steer_ : 0.0f;
  const float handbrake = canControl_ ? handbrake_ : 1.0f;

  // Brake held at a standstill backs up; throttle ends it.
  const bool standingBraked =
      brake > 0 && throttle == 0 && signedKmh < settings_.reverseEngageSpeed;
  standingBraked_ = standingBraked ? standingBraked_ + dt : 0.0f;
  // Any break in the hold restarts the count. In reverse the two inputs swap roles, so throttle
  // first brakes the bus and ends reversing only once it rolls back slower than
  // reverseEngageSpeed.
  if (!reversing_ && standingBraked && standingBraked_ >= settings_.reverseDelay)
    reversing_ = true;
  else if (reversing_ && throttle > 0 && signedKmh > -settings_.reverseEngageSpeed)
    reversing_ = false;
  const float drive = reversing_ ? brake : throttle;
  const float stop = reversing_ ? throttle : brake;

  if (!reversing_) updateGear(kmh);
  const bool powered = running_ && fuelInput_ > 0;
  const float limit = reversing_ ? settings_.reverseMaxSpeed : settings_.maxSpeed;
  const float band = settings_.speedLimiterBand;
  // With the default 80 km/h limit and band of 4, drive is full up to 76, half at 78 and gone at
  // 80. Above the limit the brakes grow the same way, reaching full torque at 84.
  const float ease = clamp01((limit - kmh) / band);
  const float ratio =
      reversing_ ? settings_.reverseTorqueRatio : settings_.gears[static_cast<size_t>(gear_)].ratio;
  float torque =
      powered && stop == 0 ? drive * fuelInput_ * settings_.maxEngineTorque * ratio * ease : 0.0f;

  // Brakes: the pedal, the limiter above the maximum speed, rolling resistance otherwise.
  float brakeTorque = stop * settings_.maxBrakeTorque;
  if (kmh > limit)
    brakeTorque = std::max(brakeTorque, settings_.maxBrakeTorque * clamp01((kmh - limit) / band));
  if (torque == 0 && brakeTorque == 0) brakeTorque = settings_.coastBrakeTorque;
  if (brakeTorque > 0) torque = 0;  // Bullet lets drive override brakes on a wheel
  appliedBrake_ = brakeTorque;

  const float target = steer * steerLimit(kmh);
  steerAngle_ = moveTowards(steerAngle_, target, settings_.steerSpeed * dt);

  wheels_->setSteering(steerAngle_);
  // Torque over radius is force: 3500 Nm in first gear (2.2) makes 7700 Nm, or 15400 N on wheels
  // of 0.5 m.
  wheels_->setDriveForce((reversing_ ? -torque : torque) / wheels_->averageDriveRadius());
  wheels_->setBrakes(brakeTorque, handbrake * settings_.handbrakeTorque, dt);

  if (running_) {
    const float work = powered ? drive * fuelInput_ : 0.0f;
    // By default full drive with the valve open burns 0.01 + 0.12 = 0.13 units per second.
    fuel_ -= (settings_.idleFuelPerSecond + settings_.fuelPerSecond * work) * dt;
    if (fuel_ <= 0) {
      fuel_ = 0;
      running_ = false;
    }
  }
}

void VehicleController::collisionEnter(const Collision& c) {
  if (!settings_.damageEnabled || c.contacts.empty()) return;
  // Only the speed along the first contact's normal counts, so scraping along a wall does little.
  // By default a 30 km/h hit adds (30 - 12) * 0.01 = 0.18.
  const float impact = std::abs(glm::dot(c.relativeVelocity, c.contacts.front().normal)) * kMsToKmh;
  if (impact > settings_.damageImpactSpeed)
    damage_ =
        std::min(1.0f, damage_ + (impact - settings_.damageImpactSpeed) * settings_.damagePerKmh);
}

}  // namespace engine
