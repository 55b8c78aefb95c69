/*
 * Passes a component's requests on to the engine of its object, naming the component as owner of
 * its sequences and timed calls so the engine can end them with it. The object pointer is followed
 * unchecked, so the component must be attached first.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Transform& Component::transform() const {
  return object_->transform();
}

Engine& Component::engine() const {
  return object_->engine();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  engine().refresh(*this);
}

void Component::destroy() {
  // Only queued, so a component may ask for this inside its own hook.
  engine().queueDestroy(*this);
}

SequenceId Component::startSequence(Sequence sequence) {
  // Looks at the object alone: a switched-off component on an active object can still start one.
  if (!object_->activeInHierarchy()) {
    engine().log().warning("Sequence not started: object '" + object_->name() + "' is inactive");
    return 0;
  }
  return engine().sequences().start(this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
  engine().sequences().stop(id);
}

void Component::stopAllSequences() {
  engine().sequences().stopAll(this);
}

void Component::callLater(std::string name, double delay, std::function<void()> fn, TimeKind kind) {
  engine().timers().after(this, std::move(name), delay, std::move(fn), kind);
}

void Component::callRepeating(std::string name, double delay, double interval,
                              std::function<void()> fn, TimeKind kind) {
  engine().timers().every(this, std::move(name), delay, interval, std::move(fn), kind);
}

void Component::cancelCalls(const std::string& name) {
  engine().timers().cancel(this, name);
}

void Component::cancelAllCalls() {
  engine().timers().cancelAll(this);
}

bool Component::isCalling(const std::string& name) const {
  return object_->engine().timers().pending(this, name);
}

}  // namespace engine
