#pragma once

// The bare reference a scene's frame is measured against: its physics world cloned into a plain
// Bullet world (every collision object with its shape, pose, kind and mass, the bus as a plain
// raycast vehicle) and one Detour path query over its navigation mesh, with none of the engine
// around them.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"

class btRaycastVehicle;
class btDefaultVehicleRaycaster;
class dtNavMesh;
class dtNavMeshQuery;

namespace engine {
class Engine;
class VehicleController;
}  // namespace engine

namespace bench {

class BareReference {
 public:
  // Clones the engine's physics world as it stands; `bus` (may be null) gets a raycast vehicle
  // with its wheels, full throttle. The path query runs from `from` to `to`.
  BareReference(engine::Engine& e, engine::VehicleController* bus, engine::Vec3 from,
                engine::Vec3 to);
  ~BareReference();
  BareReference(const BareReference&) = delete;
  BareReference& operator=(const BareReference&) = delete;

  // One frame: Bullet advanced by `seconds` in fixed steps of the engine's length, and the query.
  void frame(float seconds);
  int objects() const { return world_.getNumCollisionObjects(); }

 private:
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
  float fixedStep_;
  engine::Vec3 from_, to_;
};

}  // namespace bench
