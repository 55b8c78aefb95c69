/*
 * Advances the tweens it owns from a handler that stays registered for the Animate phase as long
 * as the runner exists. Bulk calls, counts and the frame step share one walk over the list, which
 * passes over dead and nested tweens. Killing leaves the list itself alone: entries are dropped at
 * the end of advance(), so a tween killed between frames stays stored until then.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

namespace engine {
namespace {

// Waits its delay and calls; it has no length of its own.
class CallTween : public Tween {
 public:
  CallTween() : Tween(0) {}

 protected:
  void apply(double /*p*/, int /*lap*/) override {}
};

}  // namespace

Tweens::Tweens(Engine& engine)
    : engine_(&engine), handler_(engine.addPhaseHandler(Phase::Animate, [this] { advance(); })) {}

Tweens::~Tweens() {
  // The handler captures this, so it must go before the runner does; the engine has to outlive the
  // runner.
  engine_->removePhaseHandler(handler_);
}

Tween& Tweens::delayedCall(double delay, std::function<void()> fn, TimeKind kind) {
  return make<CallTween>().setDelay(delay).setTimeKind(kind).onComplete(std::move(fn));
}

template <class Fn>
void Tweens::forEachLive(Fn&& fn) const {
  // Callbacks may add tweens (those wait for the next call); nothing is removed meanwhile, so
  // the tweens stay owned by the list.
  const size_t n = tweens_.size();
  // Indexes stay good when a callback's add() makes the vector reallocate; iterators would not.
  for (size_t i = 0; i < n; ++i) {
    Tween* t = tweens_[i].get();
    if (t->alive() && !t->nested_) fn(*t);
  }
}

size_t Tweens::kill(const void* target, bool complete) {
  size_t killed = 0;
  forEachLive([&](Tween& t) {
    if (t.target() == target && t.alive()) {
      t.kill(complete);
      ++killed;
    }
  });
  return killed;
}

void Tweens::killAll(bool complete) {
  forEachLive([&](Tween& t) { t.kill(complete); });
}

void Tweens::restartAll() {
  forEachLive([](Tween& t) { t.restart(); });
}

void Tweens::pauseAll() {
  forEachLive([](Tween& t) { t.pause(); });
}

void Tweens::playAll() {
  forEachLive([](Tween& t) { t.play(); });
}

size_t Tweens::count() const {
  size_t n = 0;
  forEachLive([&](const Tween&) { ++n; });
  return n;
}

size_t Tweens::countFor(const void* target) const {
  size_t n = 0;
  forEachLive([&](const Tween& t) { n += t.target() == target ? 1 : 0; });
  return n;
}

void Tweens::advance() {
  const GameClock& clock = engine_->clock();
  const double game = clock.deltaTime();
  const double real = clock.realDeltaTime();
  const uint64_t frame = clock.frameCount();
  forEachLive([&](Tween& t) {
    // A tween added in frame 10 before this step gets 0 in frame 10 and its first real delta in
    // frame 11.
    if (t.bornFrame_ == frame) {
      t.advance(0);
    } else {
      t.advance(t.timeKind() == TimeKind::Real ? real : game);
    }
  });
  // Erasing waits until the walk is over because it shifts the indexes. For a nested tween it
  // gives up only the runner's share of the ownership.
  std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->alive() || t->nested_; });
}

}  // namespace engine
