#pragma once

#include <functional>
#include <memory>

#include "engine/core/TimeKind.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a tween plays its loops after the first: from the start again, forwards and backwards in
// turn, or each loop continuing from where the last one ended.
enum class LoopType { Restart, BackAndForth, Incremental };

// One animated change over time. A tween waits its start delay, then plays `loops` loops of
// `duration` seconds (-1: for ever) on game time (stands still at time scale 0) or real time,
// and runs its completion callback once the last loop ends. A tween tied to a target ends
// silently once the target is destroyed. Tweens are made by the shortcuts (TransformTweens.h,
// UiTweens.h) or Tweens::add, owned by the Tweens service, and advanced once a frame.
class Tween : public std::enable_shared_from_this<Tween> {
 public:
  static constexpr int kForever = -1;

  explicit Tween(float duration);
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  Tween& setEase(Ease ease);
  Tween& setDelay(double seconds);
  // `loops` plays in all (-1 for ever; 0 counts as 1).
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& setTimeKind(TimeKind kind);
  Tween& onComplete(std::function<void()> fn);
  // Ties the tween to a scene object, component or resource: it is found by Tweens::kill(&t),
  // and it ends silently once the target is destroyed.
  template <class T>
  Tween& setTarget(T& target) {
    return setTargetKey(&target, target.lifetime().watch());
  }
  Tween& setTargetKey(const void* key, std::weak_ptr<char> life);

  float duration() const { return duration_; }
  Ease ease() const { return ease_; }
  double delay() const { return delay_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  TimeKind timeKind() const { return timeKind_; }
  const void* target() const { return targetKey_; }
  // Seconds played since the delay ended.
  double elapsed() const;
  // Loops finished so far.
  int completedLoops() const;

  // Neither finished nor killed.
  bool alive() const { return !done_; }
  bool completed() const { return completed_; }
  bool paused() const { return paused_; }
  void pause() { paused_ = true; }
  void play() { paused_ = false; }
  // Rewinds to the start, delay included, showing the start values again, and plays.
  void restart();
  // Ends the tween; with `complete` it first jumps to its end and runs its completion callback.
  void kill(bool complete = false);

 protected:
  // Once, when the delay is over: capture the values the tween starts from.
  virtual void begin() {}
  // Shows eased progress `p` of a forward loop (0 start, 1 end). `lap` counts the loops already
  // finished when the loops are incremental, and is 0 otherwise.
  virtual void apply(double p, int lap) = 0;
  void setDuration(float seconds) { duration_ = seconds; }
  // The loop being shown (0-based), whatever the loop type.
  int currentLoop() const { return lap_; }

 private:
  friend class Tweens;
  friend class TweenSequence;

  // Moves the tween's clock to `position` seconds (delay included) and shows that moment; runs
  // the completion callback when this reaches the end.
  void seek(double position);
  // Advances a top-level tween by a frame's seconds.
  void advance(double seconds);
  void show(int lap, double fraction);
  bool targetGone() const { return hasTarget_ && life_.expired(); }

  float duration_;
  Ease ease_ = kDefaultEase;
  double delay_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  TimeKind timeKind_ = TimeKind::Game;
  std::function<void()> onComplete_;
  const void* targetKey_ = nullptr;
  std::weak_ptr<char> life_;
  bool hasTarget_ = false;

  double position_ = 0;
  bool begun_ = false;
  bool atEnd_ = false;
  bool completed_ = false;
  bool done_ = false;
  bool paused_ = false;
  bool nested_ = false;  // played by a sequence, not by the service
  int lap_ = 0;
  uint64_t bornFrame_ = 0;
};

// A weak reference to a tween, for stopping or inspecting it later; empty once it is over.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& t) : tween_(t.weak_from_this()) {}  // NOLINT: kept from a shortcut's result
  Tween* get() const {
    auto t = tween_.lock();
    return t && t->alive() ? t.get() : nullptr;
  }
  bool active() const { return get() != nullptr; }
  void kill(bool complete = false) const {
    if (Tween* t = get()) t->kill(complete);
  }

 private:
  std::weak_ptr<Tween> tween_;
};

}  // namespace engine
