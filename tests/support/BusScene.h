#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Visual.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/CouplingPoint.h"
#include "engine/vehicle/Trailer.h"
#include "engine/vehicle/VehicleController.h"

namespace testing_support {

// A 12 m city bus: front wheels steer, rear wheels drive and hold the handbrake.
inline engine::VehicleSettings busSettings() {
  engine::VehicleSettings s;
  for (float z : {3.5f, -3.5f})
    for (float x : {-1.1f, 1.1f}) {
      engine::WheelSettings w;
      w.position = {x, 0.5f, z};
      w.radius = 0.5f;
      w.steers = z > 0;
      w.drives = z < 0;
      w.handbrake = z < 0;
      s.wheels.push_back(w);
    }
  return s;
}

inline engine::TrailerSettings trailerSettings() {
  engine::TrailerSettings s;
  for (float z : {1.5f, -1.5f})
    for (float x : {-1.1f, 1.1f}) {
      engine::WheelSettings w;
      w.position = {x, 0.5f, z};
      w.radius = 0.5f;
      s.wheels.push_back(w);
    }
  return s;
}

// Flat road: tiles of 200 m (wheel rays misbehave on single huge boxes), top face at y = 0.
inline void buildGround(engine::Engine& e, float fromZ = -200, float toZ = 1800) {
  for (float z = fromZ; z < toZ; z += 200) {
    engine::SceneObject& tile = e.createObject("Road");
    tile.setTag("Road");
    tile.transform().setPosition({0, -0.5f, z + 100});
    tile.addComponent<engine::Visual>(engine::Visual::Shape::Box, engine::Vec3{200, 1, 200},
                                      engine::Color{0.3f, 0.3f, 0.3f, 1});
    tile.addComponent<engine::BoxCollider>(engine::Vec3{200, 1, 200});
  }
}

// The bus object tagged "Player": body, chassis box, vehicle controller and a towing point at
// its rear (0, 0.8, -6).
inline engine::SceneObject& buildBus(engine::Engine& e, engine::Vec3 at,
                                     engine::VehicleSettings settings = busSettings()) {
  engine::SceneObject& bus = e.createObject("Bus");
  bus.setTag("Player");
  bus.transform().setPosition(at);
  bus.addComponent<engine::Visual>(engine::Visual::Shape::Box, engine::Vec3{2.5f, 2.6f, 11},
                                   engine::Color{1, 0.8f, 0.1f, 1});
  bus.addComponent<engine::RigidBody>();
  bus.addComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.6f, 11}).setCenter({0, 1.7f, 0});
  bus.addComponent<engine::VehicleController>(std::move(settings));
  engine::SceneObject& hitch = e.createObject("Hitch", &bus);
  hitch.transform().setLocalPosition({0, 0.8f, -6.0f});
  hitch.addComponent<engine::CouplingPoint>(engine::CouplingPoint::Role::Towing);
  return bus;
}

// A 5 m trailer whose coupling point sits 3 m ahead of its origin.
inline engine::SceneObject& buildTrailer(engine::Engine& e, engine::Vec3 at) {
  engine::SceneObject& t = e.createObject("Trailer");
  t.setTag("Cargo");
  t.setLayer(19);
  t.transform().setPosition(at);
  t.addComponent<engine::RigidBody>();
  t.addComponent<engine::BoxCollider>(engine::Vec3{2.4f, 2.0f, 5}).setCenter({0, 1.5f, 0});
  t.addComponent<engine::Trailer>(trailerSettings());
  engine::SceneObject& eye = e.createObject("Eye", &t);
  eye.transform().setLocalPosition({0, 0.8f, 3.0f});
  eye.addComponent<engine::CouplingPoint>(engine::CouplingPoint::Role::Towed);
  return t;
}

}  // namespace testing_support
