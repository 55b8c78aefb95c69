#pragma once

#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavSurface.h"

namespace nav_test {

// A point within `tolerance` metres of `expected`.
MATCHER_P2(Near, expected, tolerance, "") {
  return glm::distance(arg, expected) <= tolerance;
}

// A flat walkable slab whose top is at y = 0, centred on (x, z).
inline engine::NavSurface& addGround(engine::Engine& e, float x, float z, float sizeX, float sizeZ,
                                     const std::string& name = "Ground") {
  engine::SceneObject& o = e.createObject(name);
  o.transform().setPosition({x, -0.1f, z});
  return o.addComponent<engine::NavSurface>(engine::Vec3(sizeX, 0.2f, sizeZ));
}

// A path object whose children are waypoints at the given world points.
inline engine::SceneObject& addPath(engine::Engine& e, std::initializer_list<engine::Vec3> pts,
                                    engine::SceneObject* parent = nullptr) {
  engine::SceneObject& path = e.createObject("Path", parent);
  int i = 0;
  for (engine::Vec3 p : pts) {
    engine::SceneObject& w = e.createObject("W" + std::to_string(i++), &path);
    w.transform().setPosition(p);
  }
  return path;
}

}  // namespace nav_test
