#include "platform/Scheduler.h"

#include "engine/core/Engine.h"

namespace platform {

Scheduler::~Scheduler() {
  engine_->timers().cancelAll(this);
}

void Scheduler::post(std::function<void()> fn) {
  engine_->platformEvents().post([alive = weak_from_this(), fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

engine::TimerId Scheduler::after(double seconds, std::function<void()> fn) {
  if (seconds <= 0) {
    post(std::move(fn));
    return 0;
  }
  return engine_->timers().after(
      this, "platform", seconds, [this, fn = std::move(fn)]() mutable { post(std::move(fn)); },
      engine::TimeKind::Real);
}

void Scheduler::cancel(engine::TimerId id) {
  if (id != 0) engine_->timers().cancel(id);
}

}  // namespace platform
