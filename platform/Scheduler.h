#pragma once

#include <functional>
#include <memory>

#include "engine/core/Timers.h"

namespace engine {
class Engine;
}

namespace platform {

// How the local services answer later: a completion is posted as a platform event, so it runs
// between frames on the main thread, after `seconds` of real time when a delay is asked for.
// Completions still pending when the scheduler goes are dropped.
class Scheduler : public std::enable_shared_from_this<Scheduler> {
 public:
  explicit Scheduler(engine::Engine& engine) : engine_(&engine) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;
  ~Scheduler();

  static std::shared_ptr<Scheduler> create(engine::Engine& engine) {
    return std::make_shared<Scheduler>(engine);
  }

  // Delivered at the start of the next frame.
  void post(std::function<void()> fn);
  // Delivered at the start of the first frame after `seconds` of real time; 0 is the next frame.
  void after(double seconds, std::function<void()> fn);
  // The real time the delays count in.
  double now() const;

 private:
  engine::Engine* engine_;
};

}  // namespace platform
