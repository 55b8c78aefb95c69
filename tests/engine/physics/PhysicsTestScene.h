/*
 * Supplies the physics tests with a box factory and a component that turns contact hooks into
 * comparable text. A test builds objects with makeBox, adds a ContactLog to those it watches,
 * steps the engine, then checks the log. Enter and exit hooks each append a line to events in the
 * order they arrive, while stay hooks only raise a counter.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Visual.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/RigidBody.h"

namespace testing_support {

// Notes every trigger and collision hook its object receives.
class ContactLog : public engine::Component {
 public:
  void triggerEnter(engine::SceneObject& o) override { note("trigger-enter", o); }
  void triggerStay(engine::SceneObject&) override { ++triggerStays; }
  void triggerExit(engine::SceneObject& o) override { note("trigger-exit", o); }
  void collisionEnter(const engine::Collision& c) override {
    note("collision-enter", *c.other);
    // Keeps a copy, so a test can look at the contact points and relative velocity after the hook
    // has returned.
    entered.push_back(c);
  }
  void collisionStay(const engine::Collision&) override { ++collisionStays; }
  void collisionExit(const engine::Collision& c) override { note("collision-exit", *c.other); }

  // Only whole lines match, so the tag and layer the other object had when the hook ran must be
  // given too.
  int count(const std::string& line) const {
    int n = 0;
    for (const auto& e : events)
      n += e == line ? 1 : 0;
    return n;
  }

  std::vector<std::string> events;  // "<hook> <other name> <other tag> <other layer>"
  std::vector<engine::Collision> entered;
  int triggerStays = 0;
  int collisionStays = 0;

 private:
  void note(const char* hook, const engine::SceneObject& o) {
    events.push_back(std::string(hook) + " " + o.name() + " " + o.tag() + " " +
                     std::to_string(o.layer()));
  }
};

enum class Motion { Static, Dynamic, Kinematic, Trigger };

// A box object with a visual, a collider and (for moving kinds) a body.
inline engine::SceneObject& makeBox(engine::Engine& e, const std::string& name, engine::Vec3 pos,
                                    engine::Vec3 size, Motion motion, float mass = 1.0f) {
  engine::SceneObject& o = e.createObject(name);
  o.transform().setPosition(pos);
  o.addComponent<engine::Visual>(engine::Visual::Shape::Box, size, engine::Color{});
  // Static and Trigger boxes get no body, and mass is ignored for them.
  if (motion == Motion::Dynamic || motion == Motion::Kinematic)
    o.addComponent<engine::RigidBody>(mass, motion == Motion::Kinematic);
  auto& box = o.addComponent<engine::BoxCollider>(size);
  if (motion == Motion::Trigger) box.setTrigger(true);
  return o;
}

}  // namespace testing_support
