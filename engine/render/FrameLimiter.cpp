#include "engine/render/FrameLimiter.h"

#include <thread>

namespace engine {

void FrameLimiter::setMaxFps(double maxFps) {
  maxFps_ = maxFps > 0 ? maxFps : 0;
  period_ = maxFps_ > 0 ? std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(1.0 / maxFps_))
                        : Clock::duration{};
  started_ = false;
}

FrameLimiter::Clock::duration FrameLimiter::next(Clock::time_point now) {
  if (maxFps_ <= 0) return {};
  if (!started_) {
    started_ = true;
    nextStart_ = now;
    return {};
  }
  nextStart_ += period_;
  if (now - nextStart_ > period_) {
    // More than a whole frame late: begin a fresh schedule rather than race to catch up.
    nextStart_ = now;
    return {};
  }
  return nextStart_ > now ? nextStart_ - now : Clock::duration{};
}

void FrameLimiter::wait() {
  const Clock::duration d = next(Clock::now());
  if (d > Clock::duration{}) std::this_thread::sleep_for(d);
}

}  // namespace engine
