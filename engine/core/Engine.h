#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/GameClock.h"
#include "engine/core/Log.h"
#include "engine/core/PlatformEvents.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SequenceRunner.h"
#include "engine/core/Timers.h"
#include "engine/core/WallClock.h"

namespace engine {

// Frame phases that engine modules (physics, tweens, audio, rendering) hook into.
enum class Phase {
  FixedStep,  // once per fixed step, after the components' physicsStep (physics world step)
  Animate,    // after delayed calls, before lateStep (tweens)
  AfterLate,  // after lateStep (audio, cameras)
  Render,     // after AfterLate, desktop only
};

// One running game: the scene tree, the frame loop, the clocks and the per-engine services.
// Exactly one exists at a time; game code reaches it through Engine::current().
class Engine {
 public:
  struct Options {
    uint64_t seed = 1;
    bool echoLog = false;
  };
  Engine() : Engine(Options{}) {}
  explicit Engine(Options options);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  static Engine& current();
  static Engine* currentOrNull();

  // Objects.
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  void destroy(SceneObject& object) { object.destroy(); }
  void destroy(Component& component) { component.destroy(); }
  void destroyAfter(SceneObject& object, double seconds);
  // Moves the object's root into the persistent scene, which no load replaces.
  void keepAcrossLoads(SceneObject& object);
  // The first active object with this name (or '/'-joined path from a root), in creation order.
  SceneObject* find(std::string_view nameOrPath) const;
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  // Any object with this name, active or not.
  SceneObject* findAnyByName(std::string_view name) const;
  // Like find(), but inactive objects count too.
  SceneObject* findAny(std::string_view nameOrPath) const;
  std::vector<SceneObject*> roots(SceneId scene) const;
  size_t objectCount() const { return objects_.size(); }

  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (const auto& o : objects_)
      if (includeInactive || o->activeInHierarchy())
        if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    // The renderers ask for the same kinds every frame through thousands of objects; the answer
    // changes only when an object or component comes or goes or an object's activity changes.
    TypeFind& found = typeFinds_[{std::type_index(typeid(T)), includeInactive}];
    if (found.generation != generation_) {
      found.items.clear();
      for (const auto& o : objects_)
        if (includeInactive || o->activeInHierarchy())
          for (T* t : o->getComponents<T>())
            found.items.push_back(t);
      found.generation = generation_;
    }
    std::vector<T*> out;
    out.reserve(found.items.size());
    for (void* t : found.items)
      out.push_back(static_cast<T*>(t));
    return out;
  }
  // Called whenever what findObjectsOfType or find would answer may have changed: an object or
  // component came or went, or an object's activity, name, parent or sibling order changed.
  void objectsChanged() { ++generation_; }

  // While held, wake and enable hooks of new or re-activated components wait; releasing the last
  // hold delivers them in creation order. Scene builders run inside one, so components can be
  // configured before they wake.
  class ActivationHold {
   public:
    explicit ActivationHold(Engine& e) : e_(&e) { ++e_->activationHolds_; }
    ActivationHold(const ActivationHold&) = delete;
    ActivationHold& operator=(const ActivationHold&) = delete;
    ~ActivationHold() { e_->releaseActivationHold(); }

   private:
    Engine* e_;
  };

  // The frame loop.
  void frame(float realSeconds);
  void runFrames(int count, float realSeconds = 1.0f / 60.0f);
  // Runs frames of `step` seconds until `seconds` of real time have passed.
  void runFor(double seconds, float step = 1.0f / 60.0f);

  // Per-engine parts.
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  WallClock& wallClock() { return wallClock_; }
  Random& random() { return random_; }
  Log& log() { return log_; }
  Timers& timers() { return timers_; }
  SequenceRunner& sequences() { return sequences_; }
  PlatformEvents& platformEvents() { return platformEvents_; }
  SceneManager& scenes() { return scenes_; }

  using PhaseHandlerId = uint64_t;
  PhaseHandlerId addPhaseHandler(Phase phase, std::function<void()> handler);
  void removePhaseHandler(PhaseHandlerId id);

  // Services: one instance per type per engine, destroyed after every object, in reverse order
  // of creation. service<T>() creates a T(Engine&) on first use; provide() installs one.
  template <class T>
  T& service() {
    if (T* s = findService<T>()) return *s;
    auto owned = std::make_shared<T>(*this);
    T& ref = *owned;
    services_.push_back({std::type_index(typeid(T)), std::move(owned)});
    return ref;
  }
  template <class T>
  T& provide(std::shared_ptr<T> service) {
    T& ref = *service;
    for (auto& s : services_)
      if (s.type == std::type_index(typeid(T))) {
        s.ptr = std::move(service);
        return ref;
      }
    services_.push_back({std::type_index(typeid(T)), std::move(service)});
    return ref;
  }
  template <class T>
  T* findService() const {
    for (const auto& s : services_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.ptr.get());
    return nullptr;
  }

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;

  void registerComponent(Component& c);
  // Brings a component's wake / enable / disable state in line with its object and switch.
  void refresh(Component& c);
  void refreshSubtree(SceneObject& root);
  void releaseActivationHold();
  void queueDestroy(SceneObject& object);
  void queueDestroy(Component& component);
  void destroyQueued();
  void destroyNow(SceneObject& object);
  void destroyComponentNow(Component& c);
  void destroyScene(SceneId scene);
  void destroyEverything();
  void runStarts();
  void runPhase(Phase phase);
  // Visits the started, enabled components of one per-frame pass; those that turn out not to
  // override its hook (`hookBit`) leave the list.
  template <class Fn>
  void forEachLive(std::vector<Component*>& list, uint8_t hookBit, Fn&& fn);
  // Takes destroyed components out of the pass lists while their memory is still valid.
  void prunePassLists();
  SceneId newObjectScene(const SceneObject* parent) const;

  struct PhaseHandler {
    PhaseHandlerId id;
    Phase phase;
    std::function<void()> fn;
  };
  struct ServiceSlot {
    std::type_index type;
    std::shared_ptr<void> ptr;
  };

  GameClock clock_;
  WallClock wallClock_;
  Random random_;
  Log log_;
  Timers timers_{clock_};
  SequenceRunner sequences_{log_};
  PlatformEvents platformEvents_;
  SceneManager scenes_{*this};

  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  struct TypeFind {
    uint64_t generation = 0;
    std::vector<void*> items;
  };
  SceneObject* findUncached(std::string_view path) const;
  mutable std::map<std::pair<std::type_index, bool>, TypeFind> typeFinds_;
  mutable std::map<std::string, SceneObject*, std::less<>> found_;  // find's answers by path
  mutable uint64_t foundGeneration_ = 0;
  uint64_t generation_ = 1;
  std::vector<Component*> components_;  // creation order; null once destroyed
  // Per pass, in creation order, the components that may override its hook.
  std::vector<Component*> stepList_;
  std::vector<Component*> physicsStepList_;
  std::vector<Component*> lateStepList_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> heldRefresh_;
  std::vector<SceneObject*> destroyObjects_;
  std::vector<Component*> destroyComponents_;
  std::vector<PhaseHandler> phaseHandlers_;
  std::vector<ServiceSlot> services_;
  PhaseHandlerId nextPhaseHandler_ = 1;
  uint64_t nextCreationIndex_ = 0;
  int activationHolds_ = 0;
  SceneId buildScene_ = 0;  // scene that new root objects join
  bool shuttingDown_ = false;
  bool componentsDirty_ = false;
  bool passListsDirty_ = false;  // a component was destroyed since the pass lists were pruned
};

}  // namespace engine
