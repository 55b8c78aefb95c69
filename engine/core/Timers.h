#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TimeKind.h"

namespace engine {

class GameClock;

using TimerId = uint64_t;

// Delayed and repeating calls. Each belongs to an owner key (any address, usually a component)
// and may carry a name, so that it can be cancelled by id, by owner and name, or by owner.
class Timers {
 public:
  explicit Timers(const GameClock& clock) : clock_(&clock) {}

  TimerId after(const void* owner, std::string name, double delay, std::function<void()> fn,
                TimeKind kind = TimeKind::Game);
  // First call after `delay`, then every `interval` (at most once a frame).
  TimerId every(const void* owner, std::string name, double delay, double interval,
                std::function<void()> fn, TimeKind kind = TimeKind::Game);

  void cancel(TimerId id);
  void cancel(const void* owner, const std::string& name);
  void cancelAll(const void* owner);
  bool pending(TimerId id) const;
  bool pending(const void* owner, const std::string& name) const;
  size_t count() const;

  // Fires every due call in creation order; calls added meanwhile wait for the next frame.
  void fireDue();
  void clear();

 private:
  struct Entry {
    TimerId id;
    const void* owner;
    std::string name;
    double due;
    double interval;  // <= 0: once
    TimeKind kind;
    std::function<void()> fn;
    bool cancelled = false;
  };
  double now(TimeKind kind) const;

  const GameClock* clock_;
  std::vector<Entry> entries_;
  TimerId nextId_ = 1;
};

}  // namespace engine
