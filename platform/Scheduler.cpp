/*
 * Completions go through the engine's platform event queue, delayed ones after a real-time engine
 * timer that ends by posting.
 */
#include "platform/Scheduler.h"

#include "engine/core/Engine.h"

namespace platform {

Scheduler::~Scheduler() {
  // The timer callbacks hold a bare `this`, unlike the posted ones, which hold a weak pointer.
  engine_->timers().cancelAll(this);
}

double Scheduler::now() const {
  return engine_->clock().realTime();
}

void Scheduler::post(std::function<void()> fn) {
  engine_->platformEvents().post([alive = weak_from_this(), fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

void Scheduler::after(double seconds, std::function<void()> fn) {
  if (seconds <= 0) {
    post(std::move(fn));
    return;
  }
  engine_->timers().after(
      this, "platform", seconds, [this, fn = std::move(fn)]() mutable { post(std::move(fn)); },
      engine::TimeKind::Real);
}

}  // namespace platform
