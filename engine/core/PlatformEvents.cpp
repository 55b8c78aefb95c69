/*
 * A mutex guards the queue; deliver swaps the batch out under it and runs it unlocked, so an event
 * may call post without deadlock.
 */
#include "engine/core/PlatformEvents.h"

namespace engine {

void PlatformEvents::post(std::function<void()> event) {
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(event));
}

void PlatformEvents::deliver() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(queue_);
  }
  for (auto& e : batch)
    e();
}

size_t PlatformEvents::pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace engine
