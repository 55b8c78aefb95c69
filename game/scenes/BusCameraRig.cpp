/*
 * Poses the cameras that go with the driven bus. Each component looks the bus up afresh through
 * GameplayController::instance and leaves its object where it is when there is no controller or no
 * bus yet. BusCameraRig hands the bus to the chase camera once per enabling, while BusMount and
 * StopCamera work out their pose again in each lateStep.
 */
#include "game/scenes/BusCameraRig.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/ClearView.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/ChaseCamera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/level/GameplayController.h"
#include "game/passengers/Parking.h"

namespace game {

// The list is moved into the returned closure, so the predicate stays valid after the caller's
// list is gone. An empty list lets the camera through nothing.
std::function<bool(const engine::Collider&)> passesThroughTags(std::vector<std::string> tags) {
  return [tags = std::move(tags)](const engine::Collider& c) {
    return std::find(tags.begin(), tags.end(), c.object().tag()) != tags.end();
  };
}

void BusCameraRig::onEnable() {
  GameplayController* gc = GameplayController::instance.get();
  auto* chase = object().getComponent<engine::ChaseCamera>();
  if (gc == nullptr || chase == nullptr || !gc->bus) return;
  if (auto* vehicle = gc->bus->getComponent<engine::VehicleController>())
    chase->applySettings(vehicle->settings().camera);
  chase->keepClear(clearance, passesThroughTags(passThroughTags));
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

void StopCamera::onEnable() {
  // Back to the right first: without this a left-hand stop would leave -1 behind for a later one
  // that has no parking spot to measure.
  side_ = 1;
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || !gc->bus) return;
  if (const Parking* stop = gc->currentParkingSpot.get()) {
    // The middle of the stop's waiting places, seen from the bus.
    engine::Vec3 sum{0, 0, 0};
    int count = 0;
    // Empty anchors count in neither the sum nor the number, so they cannot drag the mean towards
    // the world origin.
    for (const auto& anchor : stop->touristsSpawnPositions)
      if (anchor) {
        sum += anchor->transform().position();
        ++count;
      }
    const engine::Vec3 middle =
        count > 0 ? sum / static_cast<float>(count) : stop->transform().position();
    // In bus space a negative x is the left: a middle at (-3, 0, 5) gives -1, while exactly 0
    // stays right.
    if (gc->bus->transform().inverseTransformPoint(middle).x < 0) side_ = -1;
  }
  place();
}

void StopCamera::lateStep() {
  place();
}

void StopCamera::place() {
  GameplayController* gc = GameplayController::instance.get();
  if (gc == nullptr || !gc->bus) return;
  const engine::Transform& bus = gc->bus->transform();
  // Only x flips: a camera at (4, 2, 1) goes to (-4, 2, 1) for a stop on the left.
  const engine::Vec3 mirror{side_, 1, 1};
  const engine::Vec3 look = bus.transformPoint(localLookAt * mirror);
  engine::Vec3 at = bus.transformPoint(localPosition * mirror);
  if (engine::PhysicsWorld* world = engine().findService<engine::PhysicsWorld>()) {
    const engine::RigidBody* body = gc->bus->getComponent<engine::RigidBody>();
    engine::RaycastOptions options;
    options.ignore = body;
    options.skip = passesThroughTags(passThroughTags);
    at = engine::clearViewPoint(*world, look, at, clearance, options);
  }
  transform().setPosition(at);
  transform().lookAt(look);
}

}  // namespace game
