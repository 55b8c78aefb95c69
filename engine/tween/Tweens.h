#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace engine {

// The tween runner: an engine service (engine.service<Tweens>()) that owns every running tween
// and advances them once a frame in Phase::Animate, each on its own clock (game time, or real
// time which also runs at time scale 0). A tween made during a frame starts counting from the
// next frame's advance; its first advance shows its start.
class Tweens {
 public:
  explicit Tweens(Engine& engine);
  Tweens(const Tweens&) = delete;
  Tweens& operator=(const Tweens&) = delete;
  ~Tweens();

  // Takes a tween into the runner and returns it for configuration.
  template <class T>
  T& add(std::shared_ptr<T> tween) {
    T& ref = *tween;
    static_cast<Tween&>(ref).bornFrame_ = engine_->clock().frameCount();
    tweens_.push_back(std::move(tween));
    return ref;
  }
  template <class T, class... Args>
  T& make(Args&&... args) {
    return add(std::make_shared<T>(std::forward<Args>(args)...));
  }

  TweenSequence& sequence() { return make<TweenSequence>(); }
  // Runs `fn` once after `delay` seconds; a tween itself, so it pauses, restarts and dies with
  // the others (tie it to an owner with setTarget to end it with the owner).
  Tween& delayedCall(double delay, std::function<void()> fn, TimeKind kind = TimeKind::Game);

  // Ends the tweens of a target (the object a shortcut was given: a Transform, a RectTransform,
  // an Image, ...); with `complete` they jump to their end first. Returns how many.
  size_t kill(const void* target, bool complete = false);
  void killAll(bool complete = false);
  // Rewinds every running tween to its start (delays included) and plays it.
  void restartAll();
  void pauseAll();
  void playAll();

  // Running tweens (those inside sequences not counted), and those of one target.
  size_t count() const;
  size_t countFor(const void* target) const;

  // One frame: what the Animate phase handler runs.
  void advance();

 private:
  template <class Fn>
  void forEachLive(Fn&& fn) const;

  Engine* engine_;
  Engine::PhaseHandlerId handler_;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
