#pragma once

#include <chrono>

namespace engine {

// Keeps frames from coming faster than a cap (vsync off, or a driver that ignores it). Deadlines
// follow each other at the frame period so the rate does not drift; after a stall the schedule
// starts again from now instead of racing to catch up.
class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  // maxFps <= 0: no cap.
  explicit FrameLimiter(double maxFps = 0) { setMaxFps(maxFps); }
  void setMaxFps(double maxFps);
  double maxFps() const { return maxFps_; }

  // Called as a frame ends at `now`: how long to wait before the next frame may begin.
  Clock::duration next(Clock::time_point now);
  // Sleeps for next(Clock::now()).
  void wait();

 private:
  double maxFps_ = 0;
  Clock::duration period_{};
  Clock::time_point nextStart_{};
  bool started_ = false;
};

}  // namespace engine
