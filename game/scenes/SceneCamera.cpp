/*
 * Keeps the scene's fallback camera in step with whichever other camera is drawing. Each late step
 * copies that camera's position, rotation, field of view and clip planes, so the last copied view
 * remains once no camera draws. Until a first view has been taken, it computes a chase-like view
 * of the level's start instead.
 */
#include "game/scenes/SceneCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ClearView.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"
#include "game/level/LevelController.h"
#include "game/scenes/BusCameraRig.h"

namespace game {

void SceneCamera::lateStep() {
  engine::Camera* own = object().getComponent<engine::Camera>();
  if (own == nullptr) return;
  const engine::Camera* drawing = engine::Camera::active(own);
  if (drawing == nullptr) {
    // Runs again on later steps until a view is taken, so a bus or spawn point that appears late
    // is still picked up.
    if (!taken_) lookAtTheStart();
    return;
  }
  transform().setPosition(drawing->transform().position());
  transform().setRotation(drawing->transform().rotation());
  own->setFieldOfView(drawing->fieldOfView());
  own->nearPlane = drawing->nearPlane;
  own->farPlane = drawing->farPlane;
  taken_ = true;
}

void SceneCamera::lookAtTheStart() {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || !gc->bus) return;
  const LevelController* level = LevelController::instance.get();
  // Without a level or spawn point, the bus's own place serves as the start.
  const engine::SceneObject* start =
      level != nullptr && level->spawnpoint ? level->spawnpoint.get() : gc->bus.get();
  const auto* vehicle = gc->bus->getComponent<engine::VehicleController>();
  if (vehicle == nullptr) return;
  const engine::ChaseCameraSettings& s = vehicle->settings().camera;
  const engine::Vec3 focus = start->transform().position();
  const engine::Vec3 look = focus + engine::kUp * s.lookHeight;
  engine::Vec3 at = engine::chasePosition(focus, start->transform(), s.distance, s);
  if (engine::PhysicsWorld* world = engine().findService<engine::PhysicsWorld>()) {
    engine::RaycastOptions options;
    // The bus's own body is ignored, or it could block the line from the look point to the camera.
    options.ignore = gc->bus->getComponent<engine::RigidBody>();
    options.skip = passesThroughTags(passThroughTags);
    at = engine::clearViewPoint(*world, look, at, clearance, options);
  }
  if (auto* camera = object().getComponent<engine::Camera>()) camera->setFieldOfView(s.fieldOfView);
  transform().setPosition(at);
  transform().lookAt(look);
}

}  // namespace game
