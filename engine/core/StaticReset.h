#pragma once

#include <functional>

namespace engine {

// Registers how to put a class's process-wide values back to their first state. Every
// registered reset runs when an Engine shuts down, so each engine (and each test) starts fresh.
// Declare one at namespace scope in the .cpp that owns the statics.
class StaticReset {
 public:
  explicit StaticReset(std::function<void()> reset);
  static void runAll();
};

}  // namespace engine
