#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleSettings.h"

namespace engine {

// A coupling point: the towing one sits on a bus, the towed one on a trailer, each in the
// subtree of its RigidBody. When an uncoupled towed point comes within `coupleDistance` of a free
// towing point, a joint couples the two bodies there. After a detach the towed point couples
// again only once the points have been `recoupleDistance` apart. Disabling either point, or
// either body leaving the world, detaches.
class CouplingPoint : public Component {
 public:
  enum class Role { Towing, Towed };

  explicit CouplingPoint(Role role, CouplingSettings settings = {});
  ~CouplingPoint() override;

  Role role() const { return role_; }
  bool coupled() const { return partner_.get() != nullptr; }
  CouplingPoint* partner() const { return partner_.get(); }
  void detach();

  Event<> onCoupled;     // once, when the points couple
  Event<> whileCoupled;  // every frame while coupled
  Event<> onDetached;    // once, when they part

  void onEnable() override;
  void onDisable() override;
  void physicsStep() override;
  void step() override;

 private:
  void tryCouple();
  void link(CouplingPoint& towing, uint64_t joint);

  Role role_;
  CouplingSettings settings_;
  Handle<CouplingPoint> partner_;
  Handle<CouplingPoint> lastPartner_;  // the point it must part from before coupling again
  uint64_t joint_ = 0;
};

}  // namespace engine
