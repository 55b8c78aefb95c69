#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Completions of platform services, posted from any thread and run on the main thread at the
// start of the next frame, so game code is never re-entered from a service callback.
class PlatformEvents {
 public:
  void post(std::function<void()> event);
  // Runs what was queued before the call; events posted meanwhile wait for the next frame.
  void deliver();
  size_t pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

}  // namespace engine
