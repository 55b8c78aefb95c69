#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Contact.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/TimeKind.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The engine calls the hooks below; see
// docs/ARCHITECTURE.md for when and in which order.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  Lifetime& lifetime() { return lifetime_; }

  // The component's own switch; hooks run only while it is on and the object is active in the
  // hierarchy.
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool activeAndEnabled() const { return enabledState_; }
  bool started() const { return started_; }
  // Destroys this component alone at the end of the frame.
  void destroy();

  // Timed sequences owned by this component; they stop when its object is deactivated or
  // destroyed. Starting on an inactive object logs a warning and returns 0.
  SequenceId startSequence(Sequence sequence);
  void stopSequence(SequenceId id);
  void stopAllSequences();

  // Delayed and repeating calls owned by this component, named so they can be cancelled by name.
  // They survive deactivation and end with the component.
  void callLater(std::string name, double delay, std::function<void()> fn,
                 TimeKind kind = TimeKind::Game);
  void callRepeating(std::string name, double delay, double interval, std::function<void()> fn,
                     TimeKind kind = TimeKind::Game);
  void cancelCalls(const std::string& name);
  void cancelAllCalls();
  bool isCalling(const std::string& name) const;

  // Hooks.
  virtual void wake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // The per-frame hooks a component does not override are never called again after the first
  // time: the base versions tell the engine to drop it from that pass.
  virtual void step() { unusedHooks_ |= kStepHook; }
  virtual void physicsStep() { unusedHooks_ |= kPhysicsStepHook; }
  virtual void lateStep() { unusedHooks_ |= kLateStepHook; }
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void triggerEnter(SceneObject& /*other*/) {}
  virtual void triggerStay(SceneObject& /*other*/) {}
  virtual void triggerExit(SceneObject& /*other*/) {}
  virtual void collisionEnter(const Collision& /*collision*/) {}
  virtual void collisionStay(const Collision& /*collision*/) {}
  virtual void collisionExit(const Collision& /*collision*/) {}

 private:
  friend class SceneObject;
  friend class Engine;

  static constexpr uint8_t kStepHook = 1;
  static constexpr uint8_t kPhysicsStepHook = 2;
  static constexpr uint8_t kLateStepHook = 4;

  SceneObject* object_ = nullptr;
  size_t slot_ = 0;  // index in the engine's component list
  Lifetime lifetime_;
  bool enabled_ = true;
  bool woken_ = false;
  bool enabledState_ = false;  // onEnable delivered without a matching onDisable
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  uint8_t unusedHooks_ = 0;  // kStepHook, ...: per-frame hooks left to the base version
};

}  // namespace engine
