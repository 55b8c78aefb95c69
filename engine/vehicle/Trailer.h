#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

class CouplingPoint;
class RigidBody;
class WheelSet;

// A towed trailer: the RigidBody of the same object (mass and centre of mass from the settings)
// rolls on the settings' wheels. Coupled through its towed CouplingPoint it follows the bus;
// uncoupled its parking brake holds it where it was left.
class Trailer : public Component {
 public:
  explicit Trailer(TrailerSettings settings = {});
  ~Trailer() override;

  const TrailerSettings& settings() const { return settings_; }
  // Its towed coupling point (in its subtree), or null.
  CouplingPoint* couplingPoint() const;
  bool coupled() const;

  void wake() override;
  void onDisable() override;
  void physicsStep() override;

 private:
  TrailerSettings settings_;
  RigidBody* body_ = nullptr;
  std::unique_ptr<WheelSet> wheels_;
  bool usable_ = false;
};

}  // namespace engine
