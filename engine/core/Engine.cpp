/*
 * Owns the scene objects and drives them frame by frame. Each frame runs fixed steps, starts,
 * steps, sequences, timers, late steps and rendering in a set order, and carries out queued
 * destruction last. Components are held by their objects; the engine keeps raw pointers to them in
 * a slot list, three pass lists and several queues, which must be cleared of a component before
 * its memory goes. Whether a component is awake and enabled is settled in refresh(), while
 * destruction has its own path that also delivers the closing hooks.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/StaticReset.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
// Hooks may destroy further objects; this many rounds at the end of a frame is plenty.
constexpr int kDestroyRounds = 32;
}  // namespace

Engine::Engine(Options options) : random_(options.seed) {
  // Throwing here leaves g_current on the first engine, because the destructor does not run for an
  // object whose constructor failed.
  if (g_current != nullptr) throw std::logic_error("only one Engine may exist at a time");
  g_current = this;
  log_.setEcho(options.echoLog);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Objects go first, while sequences, timers and services still exist for their closing hooks.
  // Services are then dropped newest first, so a later one can still use an earlier one, and
  // g_current is cleared last so that current() works throughout.
  destroyEverything();
  sequences_.stopEverything();
  timers_.clear();
  while (!services_.empty())
    services_.pop_back();
  StaticReset::runAll();
  g_current = nullptr;
}

Engine& Engine::current() {
  if (g_current == nullptr) throw std::logic_error("no Engine is running");
  return *g_current;
}

Engine* Engine::currentOrNull() {
  return g_current;
}

SceneId Engine::newObjectScene(const SceneObject* parent) const {
  return parent != nullptr ? parent->scene() : buildScene_;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  auto owned = std::unique_ptr<SceneObject>(
      new SceneObject(*this, std::move(name), newObjectScene(parent), nextCreationIndex_++));
  // The reference outlives growth of objects_, which moves the owning pointers and not the
  // objects.
  SceneObject& o = *owned;
  objects_.push_back(std::move(owned));
  objectsChanged();
  if (parent != nullptr) o.setParent(parent, false);
  return o;
}

void Engine::destroyAfter(SceneObject& object, double seconds) {
  // The call may come due after the object has gone, so it holds a handle and not a reference. The
  // object owns the timer, and destroyNow() cancels it.
  ObjectHandle h(object);
  timers_.after(&object, "", seconds, [h] {
    if (h) h->destroy();
  });
}

void Engine::keepAcrossLoads(SceneObject& object) {
  // Moves the whole tree from its root, not just the part below this object.
  object.root().setSceneRecursive(kPersistentScene);
}

SceneObject* Engine::find(std::string_view path) const {
  // The interface looks up its panels by path every frame, each a walk over every object.
  if (foundGeneration_ != generation_) {
    found_.clear();
    foundGeneration_ = generation_;
  }
  // Null results are stored too, so a path that finds nothing costs one walk per generation.
  if (const auto it = found_.find(path); it != found_.end()) return it->second;
  SceneObject* result = findUncached(path);
  found_.emplace(std::string(path), result);
  return result;
}

// A bare name matches an active object at any depth. With a slash, the first part must name an
// active root: "City/Lamp/Bulb" looks for "Lamp/Bulb" below City, and goes on to the next root
// called City if that fails.
SceneObject* Engine::findUncached(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (!o->activeInHierarchy() || o->name() != head) continue;
    if (slash == std::string_view::npos) return o.get();
    if (o->parent() != nullptr) continue;
    SceneObject* found = o->findChild(path.substr(slash + 1));
    if (found != nullptr && found->activeInHierarchy()) return found;
  }
  return nullptr;
}

// Same path rules as findUncached(), but inactive objects count and nothing is cached.
SceneObject* Engine::findAny(std::string_view path) const {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return findAnyByName(path);
  const std::string_view head = path.substr(0, slash);
  for (const auto& o : objects_) {
    if (o->parent() != nullptr || o->name() != head) continue;
    if (SceneObject* found = o->findChild(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

SceneObject* Engine::findAnyByName(std::string_view name) const {
  for (const auto& o : objects_)
    if (o->name() == name) return o.get();
  return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Engine::roots(SceneId scene) const {
  std::vector<SceneObject*> out;
  for (const auto& o : objects_)
    if (o->parent() == nullptr && o->scene() == scene) out.push_back(o.get());
  return out;
}

// Joins all three passes at first; forEachLive() drops it from those whose hook it leaves to the
// base version.
void Engine::registerComponent(Component& c) {
  c.slot_ = components_.size();
  components_.push_back(&c);
  objectsChanged();
  stepList_.push_back(&c);
  physicsStepList_.push_back(&c);
  lateStepList_.push_back(&c);
}

void Engine::prunePassLists() {
  if (!passListsDirty_) return;
  passListsDirty_ = false;
  // Reads destroyed_ through the pointer, so pruning has to come before the components are freed.
  const auto gone = [](const Component* c) { return c == nullptr || c->destroyed_; };
  std::erase_if(stepList_, gone);
  std::erase_if(physicsStepList_, gone);
  std::erase_if(lateStepList_, gone);
}

// Compares what the component has been told with its present state and delivers the hooks that are
// due. wake() comes once, as soon as the object is active, even if the component is switched off;
// onEnable() also needs the switch on.
void Engine::refresh(Component& c) {
  if (c.destroyed_ || c.object_->dying_) return;
  if (activationHolds_ > 0) {
    heldRefresh_.push_back(&c);
    return;
  }
  SceneObject& o = *c.object_;
  if (o.activeInHierarchy() && !c.woken_) {
    c.woken_ = true;
    c.wake();
    // wake() may have destroyed the component or changed its switch, so the wanted state is worked
    // out only after it.
    if (c.destroyed_ || o.dying_) return;
  }
  const bool want = o.activeInHierarchy() && c.enabled_;
  if (want && !c.enabledState_) {
    // Set before the hook runs, so a refresh from inside onEnable() does not deliver it twice.
    c.enabledState_ = true;
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
    c.onEnable();
  } else if (!want && c.enabledState_) {
    c.enabledState_ = false;
    c.onDisable();
  }
}

void Engine::refreshSubtree(SceneObject& root) {
  root.visit(true, [&](const SceneObject& o) {
    for (const auto& c : o.components())
      refresh(*c);
    return true;
  });
}

void Engine::releaseActivationHold() {
  // Holds nest, and only the last release delivers. Slots follow the order of registration, so
  // sorting by them restores that order and puts repeats side by side for unique(): slots 5, 2, 5
  // become 2, 5.
  if (--activationHolds_ > 0) return;
  auto held = std::move(heldRefresh_);
  heldRefresh_.clear();
  std::sort(held.begin(), held.end(),
            [](const Component* a, const Component* b) { return a->slot_ < b->slot_; });
  held.erase(std::unique(held.begin(), held.end()), held.end());
  for (Component* c : held)
    refresh(*c);
}

void Engine::queueDestroy(SceneObject& object) {
  if (object.destroyQueued_) return;
  object.destroyQueued_ = true;
  destroyObjects_.push_back(&object);
}

void Engine::queueDestroy(Component& component) {
  if (component.destroyQueued_) return;
  component.destroyQueued_ = true;
  destroyComponents_.push_back(&component);
}

// The memory stays with the object; this delivers the closing hooks and removes the component from
// the engine's lists. Sequences are stopped a second time because onDisable() or onDestroy() may
// have started more.
void Engine::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  sequences_.stopAll(&c);
  if (c.enabledState_) {
    c.enabledState_ = false;
    c.onDisable();
  }
  // Set before onDestroy(), so a nested destruction returns at once and refresh() ignores the
  // component.
  c.destroyed_ = true;
  objectsChanged();
  if (c.woken_) c.onDestroy();
  sequences_.stopAll(&c);
  timers_.cancelAll(&c);
  c.lifetime_.end();
  // Nulled and not erased, so the slots of the others stay right until destroyQueued() compacts
  // the list. The start queue is treated alike because runStarts() may be walking it by index.
  components_[c.slot_] = nullptr;
  componentsDirty_ = true;
  passListsDirty_ = true;
  std::replace(startQueue_.begin(), startQueue_.end(), &c, static_cast<Component*>(nullptr));
  std::erase(heldRefresh_, &c);
  std::replace(destroyComponents_.begin(), destroyComponents_.end(), &c,
               static_cast<Component*>(nullptr));
}

void Engine::destroyNow(SceneObject& object) {
  std::vector<SceneObject*> doomed;
  object.visit(true, [&](const SceneObject& o) {
    doomed.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  // The whole subtree is marked before any hook runs, so refresh() cannot wake or enable part of
  // it again.
  for (SceneObject* o : doomed)
    o->dying_ = true;
  objectsChanged();
  // Every component is disabled (parent first) before any is destroyed.
  for (SceneObject* o : doomed)
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      sequences_.stopAll(&c);
      if (c.enabledState_ && !c.destroyed_) {
        c.enabledState_ = false;
        c.onDisable();
      }
    }
  for (SceneObject* o : doomed)
    for (size_t i = 0; i < o->components_.size(); ++i)
      destroyComponentNow(*o->components_[i]);
  for (SceneObject* o : doomed) {
    timers_.cancelAll(o);
    o->lifetime_.end();
    std::replace(destroyObjects_.begin(), destroyObjects_.end(), o,
                 static_cast<SceneObject*>(nullptr));
  }
  if (object.parent_ != nullptr) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  // The pass lists must let go of these components before erasing the objects frees them.
  prunePassLists();
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o->dying_; });
  objectsChanged();
}

void Engine::destroyQueued() {
  // Hooks may queue more while a round runs; that goes into the emptied lists and is taken by the
  // next round. Anything left after the last round waits for the next call.
  for (int round = 0; round < kDestroyRounds; ++round) {
    if (destroyObjects_.empty() && destroyComponents_.empty()) break;
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    // Handles: an earlier destruction in this round may already have taken a listed object.
    std::vector<ObjectHandle> objectHandles(objects.begin(), objects.end());
    std::vector<Handle<Component>> compHandles(comps.begin(), comps.end());
    for (auto& c : compHandles)
      if (c) destroyComponentNow(*c);
    for (auto& o : objectHandles)
      if (o) destroyNow(*o);
  }
  if (!componentsDirty_) return;
  componentsDirty_ = false;
  prunePassLists();
  // Closes the gaps and renumbers in order: of A, null, C, the slot of C goes from 2 to 1. Only
  // then are the components themselves freed.
  std::erase(components_, nullptr);
  for (size_t i = 0; i < components_.size(); ++i)
    components_[i]->slot_ = i;
  for (auto& o : objects_) {
    auto& cs = o->components_;
    std::erase_if(cs, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
  }
}

void Engine::destroyScene(SceneId scene) {
  for (SceneObject* root : roots(scene)) {
    ObjectHandle h(root);
    if (h) destroyNow(*h);
  }
}

void Engine::destroyEverything() {
  // Repeats because closing hooks may create new objects; what is left after the last round is
  // freed below without hooks.
  for (int round = 0; round < kDestroyRounds && !objects_.empty(); ++round) {
    std::vector<ObjectHandle> all;
    for (auto& o : objects_)
      if (o->parent() == nullptr) all.emplace_back(o.get());
    for (auto& h : all)
      if (h) destroyNow(*h);
  }
  destroyObjects_.clear();
  destroyComponents_.clear();
  components_.clear();
  stepList_.clear();
  physicsStepList_.clear();
  lateStepList_.clear();
  objects_.clear();
  objectsChanged();
}

void Engine::runStarts() {
  // The size is read anew each time, so components enabled by a start() are started in this same
  // pass.
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (c == nullptr) continue;
    // Cleared even when the start is skipped, so a component disabled in the meantime can queue
    // again when next enabled.
    c->startQueued_ = false;
    if (c->destroyed_ || c->started_ || !c->enabledState_) continue;
    c->started_ = true;
    c->start();
  }
  startQueue_.clear();
}

// The base version of a hook sets its bit in unusedHooks_, so one call shows whether the component
// overrides it. Entries are nulled during the pass and erased after it, which keeps the indices
// valid.
template <class Fn>
void Engine::forEachLive(std::vector<Component*>& list, uint8_t hookBit, Fn&& fn) {
  // Components created during the pass wait for their start in the next frame.
  const size_t n = list.size();
  bool dropped = false;
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c == nullptr || !c->started_ || !c->enabledState_) continue;
    fn(*c);
    if ((c->unusedHooks_ & hookBit) != 0) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  if (dropped) std::erase(list, nullptr);
}

Engine::PhaseHandlerId Engine::addPhaseHandler(Phase phase, std::function<void()> handler) {
  phaseHandlers_.push_back(PhaseHandler{nextPhaseHandler_, phase, std::move(handler)});
  return nextPhaseHandler_++;
}

void Engine::removePhaseHandler(PhaseHandlerId id) {
  // Only emptied, since a handler may remove itself or another while runPhase() is walking the
  // list; runPhase() erases the empty ones at its end.
  for (auto& h : phaseHandlers_)
    if (h.id == id) h.fn = nullptr;
}

void Engine::runPhase(Phase phase) {
  for (size_t i = 0; i < phaseHandlers_.size(); ++i)
    if (phaseHandlers_[i].phase == phase && phaseHandlers_[i].fn) {
      // Called through a copy: the handler may add handlers, which can move the list, or remove
      // itself, which empties the stored function.
      auto fn = phaseHandlers_[i].fn;
      fn();
    }
  std::erase_if(phaseHandlers_, [](const PhaseHandler& h) { return !h.fn; });
}

void Engine::frame(float realSeconds) {
  clock_.beginFrame(realSeconds);
  platformEvents_.deliver();
  scenes_.completePending();
  // Runs as often as the clock asks, perhaps not at all. It comes before runStarts(), so a
  // component started in this frame gets its first step() now but its first physicsStep() in a
  // later frame.
  while (clock_.takeFixedStep()) {
    clock_.setInFixedStep(true);
    forEachLive(physicsStepList_, Component::kPhysicsStepHook,
                [](Component& c) { c.physicsStep(); });
    runPhase(Phase::FixedStep);
    clock_.setInFixedStep(false);
  }
  runStarts();
  forEachLive(stepList_, Component::kStepHook, [](Component& c) { c.step(); });
  sequences_.resumeDue();
  timers_.fireDue();
  runPhase(Phase::Animate);
  forEachLive(lateStepList_, Component::kLateStepHook, [](Component& c) { c.lateStep(); });
  runPhase(Phase::AfterLate);
  runPhase(Phase::Render);
  // Last, so objects queued during the frame stay valid through rendering.
  destroyQueued();
}

void Engine::runFrames(int count, float realSeconds) {
  for (int i = 0; i < count; ++i)
    frame(realSeconds);
}

void Engine::runFor(double seconds, float step) {
  // The small margin keeps rounding in the summed time from adding a frame. If each step counts in
  // full, 1 second at 0.25 takes four frames. A step that does not advance real time would never
  // end the loop.
  const double end = clock_.realTime() + seconds - 1e-9;
  while (clock_.realTime() < end)
    frame(step);
}

}  // namespace engine
