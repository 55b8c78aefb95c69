/*
 * Sets up a trailer's body from its settings in wake, then keeps its wheels braked or free on
 * every fixed step. The wheels are built on the first step that finds the body in the world, and
 * dropped on disable so that a later step builds them anew.
 */
#include "engine/vehicle/Trailer.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/WheelSet.h"

namespace engine {

Trailer::Trailer(TrailerSettings settings) : settings_(std::move(settings)) {}
Trailer::~Trailer() = default;

void Trailer::wake() {
  body_ = object().getComponent<RigidBody>();
  const std::vector<std::string> problems = settings_.problems();
  for (const std::string& p : problems)
    engine().log().error("Trailer on " + object().name() + ": " + p);
  if (body_ == nullptr)
    engine().log().error("Trailer on " + object().name() + ": needs a RigidBody");
  // Each problem is logged above, but a single one is enough to keep physicsStep from ever
  // building wheels.
  usable_ = body_ != nullptr && problems.empty();
  if (!usable_) return;
  body_->setMass(settings_.mass);
  body_->setCenterOfMass(settings_.centerOfMass);
}

void Trailer::onDisable() {
  wheels_.reset();
}

CouplingPoint* Trailer::couplingPoint() const {
  for (CouplingPoint* p : object().getComponentsInChildren<CouplingPoint>(true))
    if (p->role() == CouplingPoint::Role::Towed) return p;
  return nullptr;
}

bool Trailer::coupled() const {
  const CouplingPoint* p = couplingPoint();
  return p != nullptr && p->coupled();
}

void Trailer::physicsStep() {
  if (!usable_ || !body_->inWorld()) return;
  if (!wheels_)
    wheels_ = std::make_unique<WheelSet>(engine().service<PhysicsWorld>(), *body_, settings_.wheels,
                                         settings_.suspension);
  // The parking brake goes in as the ordinary brake, so it holds the wheels marked `brakes`; the
  // handbrake share stays 0.
  wheels_->setBrakes(coupled() ? 0.0f : settings_.parkingBrakeTorque, 0.0f,
                     engine().clock().fixedDeltaTime());
}

}  // namespace engine
