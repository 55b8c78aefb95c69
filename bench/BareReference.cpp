/*
 * Copies the engine's collision objects into a separate Bullet world, puts a raycast vehicle on
 * the copy of the bus, and runs a path search beside each physics step. Bodies, vehicle and query
 * are owned here, but the shapes and the navigation mesh remain the engine's, so the engine must
 * outlive this object. The constructor does all the copying; later changes in the engine's world
 * do not reach the clone.
 */
#include "BareReference.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/VehicleController.h"

namespace bench {
namespace {

// Detour allocates the query with its own allocator, so it has to be released through Detour and
// not with delete.
void freeQuery(dtNavMeshQuery* q) {
  dtFreeNavMeshQuery(q);
}

btVector3 toBt(engine::Vec3 v) {
  return {v.x, v.y, v.z};
}

}  // namespace

BareReference::BareReference(engine::Engine& e, engine::VehicleController* bus, engine::Vec3 from,
                             engine::Vec3 to)
    : query_(dtAllocNavMeshQuery(), &freeQuery),
      fixedStep_(static_cast<float>(e.clock().fixedDeltaTime())),
      from_(from),
      to_(to) {
  btDiscreteDynamicsWorld& source = e.service<engine::PhysicsWorld>().bullet();
  world_.setGravity(source.getGravity());
  // A bus that is passed in must carry a RigidBody.
  const btRigidBody* busBody =
      bus != nullptr ? &bus->object().getComponent<engine::RigidBody>()->bulletBody() : nullptr;
  btRigidBody* busClone = nullptr;
  for (int i = 0; i < source.getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = source.getCollisionObjectArray()[i];
    // Shapes are shared with the engine's world, which outlives the reference.
    btCollisionShape* shape = const_cast<btCollisionShape*>(o->getCollisionShape());
    if (const btRigidBody* rb = btRigidBody::upcast(o)) {
      // Bullet stores the inverse mass, with 0 for bodies that forces cannot move: 0.001 becomes
      // 1000, and 0 stays 0 with zero inertia.
      const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
      btVector3 inertia(0, 0, 0);
      if (mass > 0) shape->calculateLocalInertia(mass, inertia);
      btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
      info.m_startWorldTransform = rb->getWorldTransform();
      auto body = std::make_unique<btRigidBody>(info);
      // Set before the body is added, because addRigidBody reads the static and kinematic flags to
      // choose its collision filter. Velocities are not copied, so clones start at rest.
      body->setCollisionFlags(rb->getCollisionFlags());
      world_.addRigidBody(body.get());
      // Keeps bodies from falling asleep, which would make later frames cheaper than earlier ones.
      body->forceActivationState(DISABLE_DEACTIVATION);
      if (rb == busBody) busClone = body.get();
      objects_.push_back(std::move(body));
    } else {
      auto obj = std::make_unique<btCollisionObject>();
      obj->setCollisionShape(shape);
      obj->setWorldTransform(o->getWorldTransform());
      obj->setCollisionFlags(o->getCollisionFlags());
      world_.addCollisionObject(obj.get());
      objects_.push_back(std::move(obj));
    }
  }
  if (busClone != nullptr) {
    const engine::VehicleSettings& s = bus->settings();
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = s.suspension.stiffness;
    tuning.m_suspensionCompression = s.suspension.compressionDamping;
    tuning.m_suspensionDamping = s.suspension.relaxationDamping;
    // Bullet takes this one in centimetres: a travel of 0.3 becomes 30.
    tuning.m_maxSuspensionTravelCm = s.suspension.maxTravel * 100.0f;
    tuning.m_frictionSlip = s.suspension.frictionSlip;
    tuning.m_maxSuspensionForce = s.suspension.maxForce;
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(&world_);
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, busClone, raycaster_.get());
    // Axis indices for right, up and forward: x, y and z.
    vehicle_->setCoordinateSystem(0, 1, 2);
    const engine::Vec3 com = bus->object().getComponent<engine::RigidBody>()->centerOfMass();
    // A Bullet body's origin is its centre of mass, so wheel positions are shifted to it: a wheel
    // at height 0.5 with the centre at 1.0 goes in at -0.5.
    for (const engine::WheelSettings& w : s.wheels)
      vehicle_->addWheel(toBt(w.position - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                         s.suspension.restLength, w.radius, tuning, w.steers);
    // Wheels were added in settings order, so the indices match. Bullet keeps the force on the
    // wheel, so setting it once drives every later step.
    for (int i = 0; i < vehicle_->getNumWheels(); ++i)
      if (s.wheels[static_cast<size_t>(i)].drives) vehicle_->applyEngineForce(2000, i);
    world_.addAction(vehicle_.get());
  }
  const dtNavMesh* mesh = e.service<engine::NavMesh>().detour();
  // Without a usable mesh the query is dropped, and frame() then does physics only.
  if (mesh == nullptr || dtStatusFailed(query_->init(mesh, 16384))) query_.reset();
}

BareReference::~BareReference() {
  // Everything leaves the world while it is still alive, since the members holding it are
  // destroyed before world_, which would otherwise keep dangling pointers.
  if (vehicle_) world_.removeAction(vehicle_.get());
  for (auto& o : objects_)
    if (auto* rb = btRigidBody::upcast(o.get()))
      world_.removeRigidBody(rb);
    else
      world_.removeCollisionObject(o.get());
}

void BareReference::frame(float seconds) {
  // Leftover time carries over between calls: with a fixed step of 0.02, the first call of 1/60
  // runs no step and the second runs one. At most four run per call.
  world_.stepSimulation(seconds, 4, fixedStep_);
  if (!query_) return;
  const dtQueryFilter filter;
  // Half extents of the search box: 4 to each side horizontally and 6 up and down.
  const float ext[3] = {4, 6, 4};
  dtPolyRef start = 0, end = 0;
  std::array<float, 3> s{}, t{};
  query_->findNearestPoly(&from_.x, ext, &filter, &start, s.data());
  query_->findNearestPoly(&to_.x, ext, &filter, &end, t.data());
  std::array<dtPolyRef, 4096> polys{};
  int count = 0;
  query_->findPath(start, end, s.data(), t.data(), &filter, polys.data(), &count, 4096);
  std::array<float, 1024 * 3> corners{};
  int cornerCount = 0;
  // A start or goal with no polygon nearby leaves `count` at 0, and there is no corridor to
  // straighten.
  if (count > 0)
    query_->findStraightPath(s.data(), t.data(), polys.data(), count, corners.data(), nullptr,
                             nullptr, &cornerCount, 1024);
}

}  // namespace bench
