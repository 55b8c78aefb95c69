#include "game/scenes/BusCameraRig.h"

#include "engine/core/SceneObject.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"

namespace game {

void BusCameraRig::start() {
  GameplayController* gc = GameplayController::instance.get();
  auto* chase = object().getComponent<engine::ChaseCamera>();
  if (gc == nullptr || chase == nullptr || !gc->bus) return;
  if (auto* vehicle = gc->bus->getComponent<engine::VehicleController>())
    chase->applySettings(vehicle->settings().camera);
  chase->follow(gc->bus.get());
  chase->snap();
}

void BusMount::lateStep() {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || !gc->bus) return;
  const engine::Transform& bus = gc->bus->transform();
  transform().setPosition(bus.transformPoint(localPosition));
  transform().lookAt(bus.transformPoint(localLookAt));
}

}  // namespace game
