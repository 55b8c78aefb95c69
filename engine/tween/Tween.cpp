#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

Tween::Tween(float duration) : duration_(std::max(duration, 0.0f)) {}

Tween& Tween::setEase(Ease ease) {
  ease_ = ease;
  return *this;
}

Tween& Tween::setDelay(double seconds) {
  delay_ = std::max(seconds, 0.0);
  return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
  loops_ = loops < 0 ? kForever : std::max(loops, 1);
  loopType_ = type;
  return *this;
}

Tween& Tween::setTimeKind(TimeKind kind) {
  timeKind_ = kind;
  return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
  onComplete_ = std::move(fn);
  return *this;
}

Tween& Tween::setTargetKey(const void* key, std::weak_ptr<char> life) {
  targetKey_ = key;
  life_ = std::move(life);
  hasTarget_ = true;
  return *this;
}

double Tween::elapsed() const {
  return std::max(position_ - delay_, 0.0);
}

int Tween::completedLoops() const {
  if (completed_) return loops_;
  if (!begun_ || duration_ <= 0) return 0;
  return static_cast<int>(std::min(std::floor(elapsed() / duration_), 1e9));
}

void Tween::show(int lap, double fraction) {
  const bool backwards = loopType_ == LoopType::BackAndForth && lap % 2 == 1;
  const double t = backwards ? 1 - fraction : fraction;
  // Linear progress stays in double, so timelines land exactly on their parts' ends.
  const double p = ease_ == Ease::Linear ? t : evaluate(ease_, static_cast<float>(t));
  apply(p, loopType_ == LoopType::Incremental ? lap : 0);
}

void Tween::seek(double position) {
  if (done_) return;
  if (targetGone()) {
    done_ = true;
    return;
  }
  position_ = std::max(position, 0.0);
  if (position_ < delay_) {
    if (begun_) show(0, 0);  // rewound into the delay
    atEnd_ = false;
    return;
  }
  if (!begun_) {
    begun_ = true;
    begin();
  }
  int lap = 0;
  double fraction = 1;
  bool end = loops_ != kForever;
  if (duration_ > 0) {
    const double laps = elapsed() / duration_;
    if (loops_ == kForever || laps < loops_) {
      const double whole = std::floor(laps);
      lap = static_cast<int>(std::min(whole, 1e9));
      fraction = laps - whole;
      end = false;
    } else {
      lap = loops_ - 1;
    }
  } else if (end) {
    lap = loops_ - 1;
  }
  // Crossing into a later loop, the loop left behind is first shown to its end, so the parts of
  // a looping sequence all finish each loop.
  if (lap > lap_) show(lap_, 1);
  lap_ = lap;
  show(lap, fraction);
  const bool arrived = end && !atEnd_;
  atEnd_ = end;
  if (!arrived) return;
  if (!nested_) {
    completed_ = true;
    done_ = true;
  }
  if (onComplete_) {
    auto fn = onComplete_;  // the callback may replace or kill this tween
    fn();
  }
}

void Tween::advance(double seconds) {
  if (done_) return;
  if (targetGone()) {
    done_ = true;  // even a paused tween goes with its target
    return;
  }
  if (!paused_) seek(position_ + seconds);
}

void Tween::restart() {
  if (done_) return;
  paused_ = false;
  atEnd_ = false;
  position_ = 0;
  lap_ = 0;
  if (begun_ && !targetGone()) show(0, 0);
}

void Tween::kill(bool complete) {
  if (done_) return;
  if (complete && !completed_) {
    if (loops_ == kForever) loops_ = completedLoops() + 1;  // the loop under way is the last
    seek(delay_ + static_cast<double>(duration_) * loops_);
  }
  done_ = true;
}

}  // namespace engine
