/*
 * Plays tweens and callbacks by seeking along one timeline. The building functions only record
 * items and extend the end; later apply turns progress into a timeline time, hands live tweens
 * their local time and fires callbacks just passed. Build order matters, since append and join
 * place items relative to earlier ones.
 */
#include "engine/tween/TweenSequence.h"

#include <algorithm>
#include <utility>

namespace engine {

TweenSequence::TweenSequence() : Tween(0) {
  setEase(Ease::Linear);
}

double TweenSequence::lengthOf(const Tween& t) const {
  return t.delay() + static_cast<double>(t.duration()) * std::max(t.loops(), 1);
}

void TweenSequence::grow(double end) {
  end_ = std::max(end_, end);
  setDuration(static_cast<float>(end_));
}

TweenSequence& TweenSequence::insert(double time, Tween& tween) {
  // Left looping for ever, the part would wrap into its next loop at the end of its slot and never
  // count as finished.
  if (tween.loops() == kForever) tween.setLoops(1, tween.loopType());
  tween.nested_ = true;
  items_.push_back({std::max(time, 0.0), tween.shared_from_this(), nullptr});
  lastStart_ = std::max(time, 0.0);
  // Measured now, so set the part's delay and loops beforehand: inserted at 3 s, a 0.5 s delay and
  // two 1 s loops end at 5.5.
  grow(lastStart_ + lengthOf(tween));
  return *this;
}

TweenSequence& TweenSequence::append(Tween& tween) {
  return insert(end_, tween);
}

TweenSequence& TweenSequence::join(Tween& tween) {
  return insert(lastStart_, tween);
}

TweenSequence& TweenSequence::appendInterval(double seconds) {
  grow(end_ + std::max(seconds, 0.0));
  return *this;
}

TweenSequence& TweenSequence::insertCallback(double time, std::function<void()> fn) {
  items_.push_back({std::max(time, 0.0), nullptr, std::move(fn)});
  grow(std::max(time, 0.0));
  return *this;
}

TweenSequence& TweenSequence::appendCallback(std::function<void()> fn) {
  return insertCallback(end_, std::move(fn));
}

void TweenSequence::apply(double p, int /*lap*/) {
  const double time = p * end_;
  if (loopType() == LoopType::Restart && currentLoop() != lastLoop_) {
    // A new loop from the start: rewind the parts, and let callbacks fire again.
    lastLoop_ = currentLoop();
    rewind();
  }
  const bool forwards = time >= lastTime_;
  const double previous = lastTime_;
  lastTime_ = time;
  // Going backwards, later items are rewound first so earlier ones show on top.
  const size_t n = items_.size();
  for (size_t k = 0; k < n && alive(); ++k) {
    const Item item = items_[forwards ? k : n - 1 - k];  // copy: a callback may add items
    if (item.tween) {
      if (item.tween->alive())
        item.tween->seek(std::clamp(time - item.at, 0.0, lengthOf(*item.tween)));
    } else if (forwards && previous < item.at && time >= item.at) {
      // A step from 0.9 to 1 fires a callback at 1, and the next step, starting from 1, does not
      // repeat it.
      item.callback();
    }
  }
}

void TweenSequence::rewind() {
  for (size_t k = items_.size(); k-- > 0 && alive();) {
    const Item item = items_[k];
    if (item.tween && item.tween->alive()) item.tween->seek(0);
  }
  // Below 0, so that a callback at 0 counts as newly passed.
  lastTime_ = -1;
}

}  // namespace engine
