#pragma once

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Visual.h"

namespace render_test {

inline engine::Visual& addVisual(engine::Engine& e, const char* name, engine::Visual::Shape shape,
                                 engine::Vec3 position, engine::Vec3 size, engine::Color color) {
  auto& o = e.createObject(name);
  o.transform().setPosition(position);
  return o.addComponent<engine::Visual>(shape, size, color);
}

inline engine::Camera& addCamera(engine::Engine& e, engine::Vec3 position, engine::Vec3 target) {
  auto& o = e.createObject("Camera");
  o.transform().setPosition(position);
  o.transform().lookAt(target);
  return o.addComponent<engine::Camera>();
}

// Ground, a bus, a tall pillar and two small boxes, seen from behind and above the bus.
inline void buildTestScene(engine::Engine& e) {
  using Shape = engine::Visual::Shape;
  addVisual(e, "Ground", Shape::Plane, {0, 0, 0}, {200, 0, 200}, {0.35f, 0.55f, 0.30f, 1});
  addVisual(e, "Bus", Shape::Box, {0, 1.5f, 0}, {2.5f, 3, 11}, {1.0f, 0.8f, 0.1f, 1});
  addVisual(e, "Pillar", Shape::Box, {8, 3, 0}, {2, 6, 2}, {0.8f, 0.8f, 0.8f, 1});
  addVisual(e, "BoxA", Shape::Box, {-6, 0.5f, 4}, {1, 1, 1}, {0.7f, 0.2f, 0.2f, 1});
  addVisual(e, "BoxB", Shape::Box, {-9, 0.5f, 10}, {1, 1, 1}, {0.2f, 0.2f, 0.7f, 1});
  addCamera(e, {0, 8, -20}, {0, 0, 0});
}

// The bus's roof as the test scene's camera sees it.
inline constexpr engine::Vec3 kBusRoof{0, 3, 0};

}  // namespace render_test
