#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/TimeKind.h"

namespace engine {

using SequenceId = uint64_t;

// What a suspended sequence waits for; checked once a frame in the sequence phase, and never in
// the frame in which the wait began.
struct SequenceWait {
  enum class Kind { Frame, GameTime, RealTime, Condition };
  Kind kind = Kind::Frame;
  double until = 0;
  std::function<bool()> condition;
  uint64_t sinceFrame = 0;
};

// A timed sequence: a coroutine that suspends on waits (game seconds, real seconds, a frame, a
// condition) or on another sequence, which then runs inside it. Create one by calling a function
// returning Sequence and hand it to Component::startSequence.
class Sequence {
 public:
  struct promise_type {
    promise_type() = default;  // user-declared: keeps g++ from initialising from arguments
    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        promise_type& p = h.promise();
        if (p.parent) {
          p.root->leaf = p.parent;
          return p.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { root->error = std::current_exception(); }

    promise_type* root = this;
    std::coroutine_handle<promise_type> parent;
    std::coroutine_handle<promise_type> leaf;  // meaningful on the root only
    SequenceWait wait;                         // meaningful on the leaf only
    std::exception_ptr error;                  // meaningful on the root only
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() { return std::exchange(handle_, {}); }

  // Awaiting a sequence runs it inside the awaiting one until it finishes.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  template <class P>
  Handle await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    promise_type& child = handle_.promise();
    promise_type& outer = awaiting.promise();
    child.parent = awaiting;
    child.root = outer.root;
    outer.root->leaf = handle_;
    return handle_;
  }
  void await_resume() const noexcept {}

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {
uint64_t currentFrame();
double currentTime(TimeKind kind);

struct WaitAwaiter {
  SequenceWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Sequence::promise_type> h) {
    wait.sinceFrame = currentFrame();
    h.promise().wait = std::move(wait);
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after `seconds` of game time (stands still at time scale 0).
detail::WaitAwaiter waitSeconds(double seconds);
// Resumes after `seconds` of real time, whatever the time scale.
detail::WaitAwaiter waitRealSeconds(double seconds);
// Resumes in the next frame.
detail::WaitAwaiter nextFrame();
// Resumes in the first later frame in which the condition holds.
detail::WaitAwaiter waitUntil(std::function<bool()> condition);

}  // namespace engine
