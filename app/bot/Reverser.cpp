#include "app/bot/Reverser.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/Pedal.h"

namespace app {

namespace {
using engine::flattened;
}  // namespace

engine::Vec3 rearPoint(const engine::VehicleController& bus) {
  for (const auto* point : bus.object().getComponentsInChildren<engine::CouplingPoint>())
    if (point->role() == engine::CouplingPoint::Role::Towing) return point->transform().position();
  return bus.transform().position();
}

Reverser::Reverser(engine::VehicleController& bus, engine::Vec3 target, Settings settings,
                   std::optional<engine::Vec3> facing)
    : bus_(bus),
      gas_(bus.gasPedal()),
      brake_(bus.brakePedal()),
      target_(target),
      settings_(settings) {
  if (facing && glm::length(flattened(*facing)) > 1e-4f)
    facing_ = glm::normalize(flattened(*facing));
  bus.setPedals(nullptr, nullptr);
  bus.setHandbrakeInput(0);
}

Reverser::~Reverser() {
  if (auto* bus = bus_.get()) {
    bus->setThrottleInput(0);
    bus->setBrakeInput(0);
    bus->setSteerInput(0);
    bus->setHandbrakeInput(1);
    bus->setPedals(gas_.get(), brake_.get());
  }
}

float Reverser::distance() const {
  const auto* bus = bus_.get();
  return bus != nullptr ? glm::length(flattened(target_ - rearPoint(*bus))) : 1e30f;
}

engine::Vec3 Reverser::aim(engine::Vec3 rear) const {
  if (!facing_) return target_;
  // The line runs out from the target the way the bus must face; the rear steers at the point
  // `lookBack` metres nearer the target than its own place along the line.
  const float along = glm::dot(flattened(rear - target_), *facing_);
  return target_ + *facing_ * std::max(along - settings_.lookBack, 0.0f);
}

void Reverser::pull(engine::VehicleController& bus, float headingError) {
  bus.setSteerInput(headingError > 0 ? 1.0f : -1.0f);
  const bool fast = bus.forwardSpeed() > settings_.pullKmh;
  bus.setThrottleInput(fast ? 0 : 0.4f);
  bus.setBrakeInput(0);
}

Reverser::State Reverser::step() {
  auto* bus = bus_.get();
  if (bus == nullptr) return State::Taken;
  const auto* body = bus->object().getComponent<engine::RigidBody>();
  if (!bus->canControl() || (body != nullptr && body->isKinematic())) return State::Taken;
  if (!bus->engineRunning()) return State::EngineOff;
  const engine::Vec3 rear = rearPoint(*bus);
  const float away = glm::length(flattened(target_ - rear));
  if (away <= settings_.radius) return State::Arrived;

  if (facing_) {
    // Standing across the line, backing up would swing the bus round into what lies at its end:
    // it pulls forward, turning towards the line's way, first.
    const engine::Vec3 f = flattened(bus->transform().forward());
    const float cross = facing_->x * f.z - facing_->z * f.x;
    const float error = glm::degrees(std::atan2(cross, glm::dot(f, *facing_)));
    if (std::abs(error) > settings_.pullAngle) pulling_ = true;
    if (std::abs(error) < settings_.alignedAngle) pulling_ = false;
    if (pulling_) {
      pull(*bus, error);
      return State::Reversing;
    }
  }
  // Backing up, wheels turned to a side swing the rear to that side: steer towards the side the
  // point lies on, behind the bus.
  const engine::Vec3 local =
      glm::inverse(bus->transform().rotation()) * flattened(aim(rear) - rear);
  const float bearing = glm::degrees(std::atan2(local.x, -local.z));
  const float lock = std::max(bus->settings().maxSteerAngle, 1.0f);
  bus->setSteerInput(std::clamp(bearing / lock * settings_.steerGain, -1.0f, 1.0f));
  // The brake held at a standstill puts the bus in reverse (and stops it first when it still
  // rolls forward); the throttle holds the backing bus back.
  const float most = away < settings_.slowWithin ? settings_.slowKmh : settings_.maxKmh;
  const bool slow = -bus->forwardSpeed() > most;
  bus->setThrottleInput(slow ? settings_.slowThrottle : 0);
  bus->setBrakeInput(slow ? 0 : 1);
  return State::Reversing;
}

}  // namespace app
