/*
 * Runs a set of wheels on a rigid body through Bullet's raycast vehicle, with the rays cast by the
 * engine's own PhysicsWorld. The constructor adds the vehicle to the Bullet world as an action and
 * the destructor removes it, so the world and the body must outlive the set. Steering, drive and
 * brakes are only stored by their setters; they act when the world next steps.
 */
#include "engine/vehicle/WheelSet.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/SceneObject.h"
#include "engine/physics/BulletGlue.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using physics_detail::fromBt;
using physics_detail::toBt;

// Finds the ground under a wheel. It uses the layer mask of the body's object and ignores the body
// itself, or the rays could hit the vehicle they start in.
class WheelSet::Raycaster : public btVehicleRaycaster {
 public:
  Raycaster(PhysicsWorld& world, RigidBody& body) : world_(world), body_(body) {}

  void* castRay(const btVector3& from, const btVector3& to,
                btVehicleRaycasterResult& result) override {
    const Vec3 a = fromBt(from);
    const Vec3 b = fromBt(to);
    const float length = glm::length(b - a);
    RaycastOptions options;
    options.layerMask = world_.layers().mask(body_.object().layer());
    options.ignore = &body_;
    auto hit = world_.raycast(a, b - a, length, options);
    // Null tells Bullet that the wheel is off the ground.
    if (!hit) return nullptr;
    result.m_hitPointInWorld = toBt(hit->point);
    result.m_hitNormalInWorld = toBt(hit->normal);
    // The share of the ray travelled before the hit: 0.9 m along a 1.2 m ray is 0.75.
    result.m_distFraction = hit->distance / length;
    return hit->collider;
  }

 private:
  PhysicsWorld& world_;
  RigidBody& body_;
};

// Stands still while its body is out of the world or kinematic (the chassis then has no mass to
// push, and Bullet's friction solve would divide by it).
class WheelSet::Vehicle : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar dt) override {
    const btRigidBody* chassis = getRigidBody();
    if (!chassis->isInWorld() || chassis->isStaticOrKinematicObject()) return;
    btRaycastVehicle::updateAction(world, dt);
    stepped = true;
  }
  bool stepped = false;  // the wheels' ray casts hold lengths of their own
};

WheelSet::WheelSet(PhysicsWorld& world, RigidBody& body, const std::vector<WheelSettings>& wheels,
                   const SuspensionSettings& s)
    : world_(world), wheels_(wheels), raycaster_(std::make_unique<Raycaster>(world, body)) {
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compressionDamping;
  tuning.m_suspensionDamping = s.relaxationDamping;
  // Bullet takes the travel in centimetres: 0.3 m becomes 30.
  tuning.m_maxSuspensionTravelCm = s.maxTravel * 100.0f;
  tuning.m_frictionSlip = s.frictionSlip;
  tuning.m_maxSuspensionForce = s.maxForce;
  vehicle_ = std::make_unique<Vehicle>(tuning, &body.bulletBody(), raycaster_.get());
  // Our axes: X right, Y up, Z forward.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // Wheels are added in the order of wheels_, so one index fits both lists in the methods below.
  // The centre of mass is read here once, so it must be set before the set is built; both owners
  // do that in wake.
  for (const WheelSettings& w : wheels_) {
    // The Bullet body sits at the centre of mass.
    btWheelInfo& info =
        vehicle_->addWheel(toBt(w.position - body.centerOfMass()), btVector3(0, -1, 0),
                           btVector3(-1, 0, 0), s.restLength, w.radius, tuning, w.steers);
    info.m_rollInfluence = s.rollInfluence;
  }
  world_.bullet().addAction(vehicle_.get());
}

WheelSet::~WheelSet() {
  // Must come before the vehicle is freed, or the world would step a dangling action.
  world_.bullet().removeAction(vehicle_.get());
}

void WheelSet::setSteering(float degrees) {
  for (size_t i = 0; i < wheels_.size(); ++i)
    if (wheels_[i].steers) vehicle_->setSteeringValue(glm::radians(degrees), static_cast<int>(i));
}

// Splits the force evenly: 15400 N over two driven wheels is 7700 N each. The other wheels get 0.
void WheelSet::setDriveForce(float newtons) {
  int driven = 0;
  for (const WheelSettings& w : wheels_)
    driven += w.drives ? 1 : 0;
  if (driven == 0) return;
  for (size_t i = 0; i < wheels_.size(); ++i)
    vehicle_->applyEngineForce(wheels_[i].drives ? newtons / static_cast<float>(driven) : 0,
                               static_cast<int>(i));
}

// Torques add up on a wheel that has both brakes. 9000 Nm on a 0.5 m wheel is 18000 N, which over
// a step of 1/60 s is an impulse of 300 Ns, so `dt` must be the fixed step's length.
void WheelSet::setBrakes(float brakeTorque, float handbrakeTorque, float dt) {
  for (size_t i = 0; i < wheels_.size(); ++i) {
    const WheelSettings& w = wheels_[i];
    const float torque = (w.brakes ? brakeTorque : 0) + (w.handbrake ? handbrakeTorque : 0);
    // Bullet brakes by capping the tyre's rolling impulse over the step.
    vehicle_->setBrake(torque / w.radius * dt, static_cast<int>(i));
  }
}

std::optional<float> WheelSet::suspensionLength(size_t i) const {
  if (!vehicle_->stepped || i >= wheels_.size()) return std::nullopt;
  return static_cast<float>(
      vehicle_->getWheelInfo(static_cast<int>(i)).m_raycastInfo.m_suspensionLength);
}

// Callers divide by this, so a set without driven wheels gives 1 rather than 0.
float WheelSet::averageDriveRadius() const {
  float sum = 0;
  int n = 0;
  for (const WheelSettings& w : wheels_)
    if (w.drives) {
      sum += w.radius;
      ++n;
    }
  return n > 0 ? sum / static_cast<float>(n) : 1.0f;
}

}  // namespace engine
