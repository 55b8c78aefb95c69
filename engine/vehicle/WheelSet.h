#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class PhysicsWorld;
class RigidBody;

// The wheels of a body as Bullet's raycast vehicle: each wheel is a ray down from its suspension
// point, springs hold the body up, and tyre friction turns drive and brake torques into motion.
// It acts only while its body is dynamic and in the world. Wheel rays ignore triggers, the body
// itself and layers the body's layer does not touch.
class WheelSet {
 public:
  WheelSet(PhysicsWorld& world, RigidBody& body, const std::vector<WheelSettings>& wheels,
           const SuspensionSettings& suspension);
  WheelSet(const WheelSet&) = delete;
  WheelSet& operator=(const WheelSet&) = delete;
  ~WheelSet();

  size_t size() const { return wheels_.size(); }
  // Steering wheels turn by `degrees` (positive turns towards +X, to the right).
  void setSteering(float degrees);
  // Drive force (N) shared by the driving wheels; negative pushes backwards.
  void setDriveForce(float newtons);
  // Brake torques (N m) on every braked wheel and on every handbrake wheel, for a step of `dt`.
  void setBrakes(float brakeTorque, float handbrakeTorque, float dt);
  float averageDriveRadius() const;
  // How far wheel `i` hangs below its suspension point, from the last step that moved the body
  // (a body made kinematic keeps its wheels where they were); empty before the first such step.
  std::optional<float> suspensionLength(size_t i) const;

 private:
  class Raycaster;
  class Vehicle;

  PhysicsWorld& world_;
  std::vector<WheelSettings> wheels_;
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<Vehicle> vehicle_;
};

}  // namespace engine
