#include "app/DesktopControls.h"

#include "app/bot/Autopilot.h"
#include "engine/vehicle/Pedal.h"

namespace app {
namespace {

// A pedal held from half travel on, so a trigger's light touch does not count as a press.
constexpr float kPressedFrom = 0.5f;

void drivePedal(engine::Pedal* pedal, float amount, engine::VehicleController& bus, bool gas) {
  if (pedal == nullptr) {
    gas ? bus.setThrottleInput(amount) : bus.setBrakeInput(amount);
    return;
  }
  if (amount >= kPressedFrom && !pedal->pressed()) pedal->press();
  if (amount < kPressedFrom && pedal->pressed()) pedal->release();
}

}  // namespace

void applyDrivingActions(engine::Engine& engine, const engine::ActionState& actions) {
  engine::VehicleController* bus = playerBus(engine);
  if (bus == nullptr || !bus->canControl()) return;
  bus->setSteerInput(actions.steer);
  bus->setHandbrakeInput(actions.handbrake ? 1.0f : 0.0f);
  drivePedal(bus->gasPedal(), actions.throttle, *bus, true);
  drivePedal(bus->brakePedal(), actions.brake, *bus, false);
}

}  // namespace app
